/*
 * Supplies the batch queueing for kinds that do not override it, with one virtual Queue call per
 * database.
 */
#include "palmdesktop/InstallTargets.h"

namespace palmdesktop {

std::vector<BatchQueueResult> InstallTargets::QueueAll(int index,
                                                       std::span<const NamedDatabase> databases) {
    std::vector<BatchQueueResult> results;
    results.reserve(databases.size());
    for (const NamedDatabase& database : databases) {
        BatchQueueResult& done = results.emplace_back();
        try {
            done.result = Queue(index, database.fileName, database.bytes);
        } catch (...) {
            // The assignment never ran, so `done.result` keeps queued = false; the loop goes on.
            done.failure = std::current_exception();
        }
    }
    return results;
}

}  // namespace palmdesktop
