#include "platform/posix/PixbufLibrary.h"

#include <dlfcn.h>

#include <string>

namespace platform {

namespace {

template <typename Function>
bool Find(void* library, const char* name, Function& function) {
    function = reinterpret_cast<Function>(::dlsym(library, name));
    return function != nullptr;
}

struct Loaded {
    PixbufLibrary functions{};
    bool complete = false;
    std::string reason;
};

Loaded Load() {
    Loaded loaded;
    // Never unloaded: GObject types registered by the library must outlive every use.
    void* library = ::dlopen(kPixbufLibrary, RTLD_NOW | RTLD_LOCAL);
    if (library == nullptr) {
        const char* error = ::dlerror();
        loaded.reason = error != nullptr ? error : kPixbufLibrary;
        return loaded;
    }
    PixbufLibrary& f = loaded.functions;
    loaded.complete = Find(library, "gdk_pixbuf_loader_new_with_type", f.loaderNewWithType) &&
                      Find(library, "gdk_pixbuf_loader_write", f.loaderWrite) &&
                      Find(library, "gdk_pixbuf_loader_close", f.loaderClose) &&
                      Find(library, "gdk_pixbuf_loader_get_pixbuf", f.loaderGetPixbuf) &&
                      Find(library, "gdk_pixbuf_get_width", f.getWidth) &&
                      Find(library, "gdk_pixbuf_get_height", f.getHeight) &&
                      Find(library, "gdk_pixbuf_get_n_channels", f.getNChannels) &&
                      Find(library, "gdk_pixbuf_get_has_alpha", f.getHasAlpha) &&
                      Find(library, "gdk_pixbuf_get_rowstride", f.getRowstride) &&
                      Find(library, "gdk_pixbuf_get_colorspace", f.getColorspace) &&
                      Find(library, "gdk_pixbuf_get_bits_per_sample", f.getBitsPerSample) &&
                      Find(library, "gdk_pixbuf_read_pixels", f.readPixels) &&
                      Find(library, "g_signal_connect_data", f.signalConnectData) &&
                      Find(library, "g_object_unref", f.objectUnref) &&
                      Find(library, "g_error_free", f.errorFree);
    if (!loaded.complete) {
        const char* error = ::dlerror();
        loaded.reason = error != nullptr ? error : kPixbufLibrary;
    }
    return loaded;
}

}  // namespace

const PixbufLibrary* LoadPixbufLibrary(const char*& reason) {
    // Loaded once, by the first caller; others wait for it.
    static const Loaded loaded = Load();
    reason = loaded.reason.c_str();
    return loaded.complete ? &loaded.functions : nullptr;
}

}  // namespace platform
