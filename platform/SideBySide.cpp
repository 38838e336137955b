/*
 * Runs two functions on two threads and carries an exception of the second back through an
 * exception_ptr, as one escaping a thread calls std::terminate.
 */
#include "platform/SideBySide.h"

#include <exception>
#include <system_error>
#include <thread>

namespace platform {

void RunSideBySide(const std::function<void()>& here, const std::function<void()>& there) {
    std::exception_ptr thereFailed;
    std::thread other;
    try {
        other = std::thread([&] {
            try {
                there();
            } catch (...) {
                thereFailed = std::current_exception();
            }
        });
    } catch (const std::system_error&) {
        here();
        there();
        return;
    }
    try {
        here();
    } catch (...) {
        // Destroying a thread that is still joinable calls std::terminate, and `other` uses locals
        // by reference.
        other.join();
        throw;
    }
    other.join();
    if (thereFailed)
        std::rethrow_exception(thereFailed);
}

}  // namespace platform
