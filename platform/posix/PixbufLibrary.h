// gdk-pixbuf, loaded when the first BMP picture is decoded rather than when the program starts.
// Linked in, it brings GIO, GObject and their libraries (libmount, libselinux, libffi...) into
// every start of the window and of brivelink-cli, about 2 ms of loading and relocating that
// only a BMP of another size than the logo's needs.
#pragma once

#include <gdk-pixbuf/gdk-pixbuf.h>

namespace platform {

// The library's file, by its soname (the package libgdk-pixbuf-2.0-0 on Debian).
inline constexpr const char* kPixbufLibrary = "libgdk_pixbuf-2.0.so.0";

// The functions the BMP decoder calls, typed as the library's header declares them; GLib's and
// GObject's come through gdk-pixbuf, which depends on them.
struct PixbufLibrary {
    decltype(&gdk_pixbuf_loader_new_with_type) loaderNewWithType;
    decltype(&gdk_pixbuf_loader_write) loaderWrite;
    decltype(&gdk_pixbuf_loader_close) loaderClose;
    decltype(&gdk_pixbuf_loader_get_pixbuf) loaderGetPixbuf;
    decltype(&gdk_pixbuf_get_width) getWidth;
    decltype(&gdk_pixbuf_get_height) getHeight;
    decltype(&gdk_pixbuf_get_n_channels) getNChannels;
    decltype(&gdk_pixbuf_get_has_alpha) getHasAlpha;
    decltype(&gdk_pixbuf_get_rowstride) getRowstride;
    decltype(&gdk_pixbuf_get_colorspace) getColorspace;
    decltype(&gdk_pixbuf_get_bits_per_sample) getBitsPerSample;
    decltype(&gdk_pixbuf_read_pixels) readPixels;
    decltype(&g_signal_connect_data) signalConnectData;
    decltype(&g_object_unref) objectUnref;
    decltype(&g_error_free) errorFree;
};

// The library, loaded at the first call and kept for the life of the process; nullptr when it
// cannot be loaded or lacks a function, with the loader's reason in `reason`.
const PixbufLibrary* LoadPixbufLibrary(const char*& reason);

}  // namespace platform
