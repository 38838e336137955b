// The Linux picture decoders: libpng row by row, giflib record by record (the first frame
// only), libjpeg-turbo and gdk-pixbuf's BMP loader (loaded at its first use, PixbufLibrary.h).
// Each reads the header, checks the declared size against kLargestPicturePixels and only then
// decodes. libpng skips every chunk it does not need unread (its rows are bounded by the
// pixel limit and its own limit of a million pixels a row); libjpeg-turbo is held to
// kLargestDecoderMemory and stops past kLargestJpegScans scans.
#include "platform/PictureDecoder.h"

#include <gif_lib.h>
#include <png.h>

#include <algorithm>
#include <csetjmp>
#include <cstdio>
#include <cstring>
#include <memory>
#include <string>

// jpeglib.h needs FILE and size_t declared before it.
#include <jpeglib.h>
// jerror.h after it, for the codes of its errors.
#include <jerror.h>

#include "platform/posix/PictureLibraries.h"
#include "platform/posix/PixbufLibrary.h"

namespace platform {

namespace {

constexpr std::uint8_t kPngSignature[] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
constexpr std::uint8_t kJpegSignature[] = {0xFF, 0xD8, 0xFF};
constexpr char kBmpSignature[] = "BM";
constexpr std::size_t kBmpSignatureSize = 2;
constexpr char kGif87[] = "GIF87a";
constexpr char kGif89[] = "GIF89a";
constexpr std::size_t kGifSignatureSize = 6;

bool StartsWith(std::span<const std::uint8_t> bytes, const void* signature, std::size_t size) {
    return bytes.size() >= size && std::memcmp(bytes.data(), signature, size) == 0;
}

GreyPicture Blank(std::uint32_t width, std::uint32_t height) {
    GreyPicture picture;
    picture.width = static_cast<int>(width);
    picture.height = static_cast<int>(height);
    picture.pixels.assign(std::size_t(width) * height, 0xFF);
    return picture;
}

std::uint8_t Grey(unsigned red, unsigned green, unsigned blue) {
    return static_cast<std::uint8_t>((299 * red + 587 * green + 114 * blue + 500) / 1000);
}

// A grey level of the given opacity laid on white.
std::uint8_t OnWhite(unsigned grey, unsigned opacity) {
    return static_cast<std::uint8_t>((grey * opacity + 255 * (255 - opacity) + 127) / 255);
}

// ---- PNG ----

struct PngSource {
    std::span<const std::uint8_t> bytes;
    std::size_t at = 0;
    std::string message;
    bool headerRead = false;  // past the chunks before the pixels
};

void ReadPngBytes(png_structp png, png_bytep out, size_t wanted) {
    auto* source = static_cast<PngSource*>(png_get_io_ptr(png));
    if (source->bytes.size() - source->at < wanted)
        png_error(png, "read beyond end of data");
    std::memcpy(out, source->bytes.data() + source->at, wanted);
    source->at += wanted;
}

void PngFailed(png_structp png, png_const_charp message) {
    auto* source = static_cast<PngSource*>(png_get_error_ptr(png));
    source->message = message ? message : "unknown error";
    png_longjmp(png, 1);
}

// Warnings (a bad CRC in an ancillary chunk, an ignored chunk) do not stop the picture.
void PngWarned(png_structp, png_const_charp) {}

// Every ancillary chunk but tRNS (the one that changes what the pixels look like here: text,
// compressed text, ICC profiles, Exif, suggested palettes, gamma, and any chunk libpng does not
// know) is skipped unread, so that none costs memory or inflation, whatever it holds. An
// unknown critical chunk still stops the picture.
// The most bytes of one chunk libpng takes, and of what it would inflate from one. The chunks
// it reads (the palette, tRNS) have at most 768 bytes, and the pixel data is streamed; but
// libpng refuses any longer chunk, even one it skips, so this leaves room for the large private
// chunks some editors write.
constexpr png_alloc_size_t kLargestPngChunk = 8 * 1024 * 1024;

// The most ancillary chunks libpng keeps (none is kept, as above; this holds the line should
// that change).
constexpr png_uint_32 kLargestPngChunkCache = 32;

// The decoding between setjmp and the end holds nothing that needs a destructor: libpng jumps
// back here on an error, past the frames of its own C code. The rows are 8-bit RGBA, turned
// to grey and laid on white as the other decoders' are.
bool DecodePngInto(PngSource& source, GreyPicture& picture, std::vector<std::uint8_t>& rgba,
                   bool& tooLarge) {
    png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, &source, PngFailed, PngWarned);
    if (!png) {
        source.message = "out of memory";
        return false;
    }
    png_infop info = nullptr;
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_read_struct(&png, info ? &info : nullptr, nullptr);
        return false;
    }
    info = png_create_info_struct(png);
    if (!info)
        png_error(png, "out of memory");
    png_set_read_fn(png, &source, ReadPngBytes);
    png_set_keep_unknown_chunks(png, PNG_HANDLE_CHUNK_NEVER, nullptr, -1);
    png_set_chunk_cache_max(png, kLargestPngChunkCache);
    png_set_chunk_malloc_max(png, kLargestPngChunk);
    png_read_info(png, info);
    source.headerRead = true;
    const png_uint_32 width = png_get_image_width(png, info);
    const png_uint_32 height = png_get_image_height(png, info);
    if (width == 0 || height == 0 || std::uint64_t(width) * height > kLargestPicturePixels) {
        picture.width = static_cast<int>(std::min<png_uint_32>(width, 0x7FFFFFFF));
        picture.height = static_cast<int>(std::min<png_uint_32>(height, 0x7FFFFFFF));
        tooLarge = true;
        png_destroy_read_struct(&png, &info, nullptr);
        return false;
    }
    png_set_expand(png);  // palette and low bit depths to 8 bits, tRNS to alpha
    png_set_strip_16(png);
    png_set_gray_to_rgb(png);
    png_set_add_alpha(png, 0xFF, PNG_FILLER_AFTER);
    const int passes = png_set_interlace_handling(png);
    png_read_update_info(png, info);
    if (png_get_rowbytes(png, info) != std::size_t(width) * 4)
        png_error(png, "an unexpected pixel layout");
    // An interlaced picture comes in passes over the whole of it; a plain one row by row.
    const std::size_t rows = passes > 1 ? height : 1;
    rgba.assign(std::size_t(width) * 4 * rows, 0);
    picture.width = static_cast<int>(width);
    picture.height = static_cast<int>(height);
    picture.pixels.assign(std::size_t(width) * height, 0xFF);
    const auto toGrey = [&](const std::uint8_t* row, std::uint32_t y) {
        std::uint8_t* out = picture.pixels.data() + std::size_t(y) * width;
        for (std::uint32_t x = 0; x < width; ++x, row += 4)
            out[x] = OnWhite(Grey(row[0], row[1], row[2]), row[3]);
    };
    if (passes > 1) {
        for (int pass = 0; pass < passes; ++pass)
            for (std::uint32_t y = 0; y < height; ++y)
                png_read_row(png, rgba.data() + std::size_t(y) * width * 4, nullptr);
        for (std::uint32_t y = 0; y < height; ++y)
            toGrey(rgba.data() + std::size_t(y) * width * 4, y);
    } else {
        for (std::uint32_t y = 0; y < height; ++y) {
            png_read_row(png, rgba.data(), nullptr);
            toGrey(rgba.data(), y);
        }
    }
    png_read_end(png, nullptr);
    png_destroy_read_struct(&png, &info, nullptr);
    return true;
}

}  // namespace

GreyPicture libraries::DecodePng(std::span<const std::uint8_t> bytes) {
    PngSource source;
    source.bytes = bytes;
    GreyPicture picture;
    std::vector<std::uint8_t> rgba;
    bool tooLarge = false;
    if (DecodePngInto(source, picture, rgba, tooLarge))
        return picture;
    if (tooLarge)
        CheckPictureSize(std::uint64_t(picture.width), std::uint64_t(picture.height));
    throw PictureError(
        (source.headerRead ? "is a broken PNG picture (" : "is not a readable PNG picture (") +
        source.message + ")");
}

namespace {

// ---- GIF ----

struct GifSource {
    std::span<const std::uint8_t> bytes;
    std::size_t at = 0;
};

int ReadGifBytes(GifFileType* gif, GifByteType* out, int wanted) {
    auto* source = static_cast<GifSource*>(gif->UserData);
    const std::size_t left = source->bytes.size() - source->at;
    const std::size_t count = std::min(left, static_cast<std::size_t>(wanted));
    std::memcpy(out, source->bytes.data() + source->at, count);
    source->at += count;
    return static_cast<int>(count);
}

[[noreturn]] void GifFailed(int error) {
    const char* text = GifErrorString(error);
    throw PictureError(std::string("is a broken GIF picture (") + (text ? text : "unknown error") +
                       ")");
}

}  // namespace

GreyPicture libraries::DecodeGif(std::span<const std::uint8_t> bytes) {
    GifSource source{bytes};
    int error = 0;
    GifFileType* opened = DGifOpen(&source, ReadGifBytes, &error);
    if (!opened)
        GifFailed(error);
    struct Close {
        void operator()(GifFileType* gif) const {
            int ignored = 0;
            DGifCloseFile(gif, &ignored);
        }
    };
    std::unique_ptr<GifFileType, Close> gif(opened);
    CheckPictureSize(static_cast<std::uint64_t>(std::max(gif->SWidth, 0)),
                     static_cast<std::uint64_t>(std::max(gif->SHeight, 0)));
    GreyPicture picture =
        Blank(static_cast<std::uint32_t>(gif->SWidth), static_cast<std::uint32_t>(gif->SHeight));

    int transparent = -1;
    for (;;) {
        GifRecordType record;
        if (DGifGetRecordType(gif.get(), &record) == GIF_ERROR)
            GifFailed(gif->Error);
        if (record == TERMINATE_RECORD_TYPE)
            throw PictureError("is a GIF without a picture");
        if (record == EXTENSION_RECORD_TYPE) {
            int code = 0;
            GifByteType* block = nullptr;
            if (DGifGetExtension(gif.get(), &code, &block) == GIF_ERROR)
                GifFailed(gif->Error);
            while (block) {
                GraphicsControlBlock control;
                if (code == GRAPHICS_EXT_FUNC_CODE && block[0] == 4 &&
                    DGifExtensionToGCB(block[0], block + 1, &control) == GIF_OK)
                    transparent = control.TransparentColor;
                if (DGifGetExtensionNext(gif.get(), &block) == GIF_ERROR)
                    GifFailed(gif->Error);
            }
            continue;
        }
        if (record != IMAGE_DESC_RECORD_TYPE)
            continue;

        // The first frame: its rectangle on the screen, its own colours or the file's.
        if (DGifGetImageDesc(gif.get()) == GIF_ERROR)
            GifFailed(gif->Error);
        const GifImageDesc& frame = gif->Image;
        const ColorMapObject* colours = frame.ColorMap ? frame.ColorMap : gif->SColorMap;
        if (!colours)
            throw PictureError("is a GIF without colours");
        if (frame.Width <= 0 || frame.Height <= 0)
            throw PictureError("is a GIF whose first frame has no pixels");
        CheckPictureSize(std::uint64_t(frame.Width), std::uint64_t(frame.Height));
        std::vector<GifPixelType> line(static_cast<std::size_t>(frame.Width));
        // Interlaced frames come in four passes of rows.
        constexpr int kOffsets[] = {0, 4, 2, 1};
        constexpr int kSteps[] = {8, 8, 4, 2};
        const int passes = frame.Interlace ? 4 : 1;
        for (int pass = 0; pass < passes; ++pass) {
            const int first = frame.Interlace ? kOffsets[pass] : 0;
            const int step = frame.Interlace ? kSteps[pass] : 1;
            for (int row = first; row < frame.Height; row += step) {
                if (DGifGetLine(gif.get(), line.data(), frame.Width) == GIF_ERROR)
                    GifFailed(gif->Error);
                const int y = frame.Top + row;
                if (y < 0 || y >= picture.height)
                    continue;
                for (int column = 0; column < frame.Width; ++column) {
                    const int x = frame.Left + column;
                    const int index = line[std::size_t(column)];
                    if (x < 0 || x >= picture.width || index == transparent ||
                        index >= colours->ColorCount)
                        continue;
                    const GifColorType& c = colours->Colors[index];
                    picture.pixels[std::size_t(y) * picture.width + x] =
                        Grey(c.Red, c.Green, c.Blue);
                }
            }
        }
        return picture;
    }
}

namespace {

// ---- JPEG ----

struct JpegErrors {
    jpeg_error_mgr manager;
    std::jmp_buf jump;
    char message[JMSG_LENGTH_MAX];
    bool tooManyScans = false;
    bool outOfMemory = false;
};

void JpegFailed(j_common_ptr info) {
    auto* errors = reinterpret_cast<JpegErrors*>(info->err);
    // Virtual arrays beyond max_memory_to_use would need a backing store, which this build of
    // the library has not: the picture needs more memory than it is given.
    if (info->err->msg_code == JERR_NO_BACKING_STORE || info->err->msg_code == JERR_OUT_OF_MEMORY)
        errors->outOfMemory = true;
    (*info->err->format_message)(info, errors->message);
    std::longjmp(errors->jump, 1);
}

// A warning is corrupt data (a file cut short, a broken segment): libjpeg would fill the rest
// with grey, but a picture that is not all there is refused.
void JpegWarning(j_common_ptr info, int level) {
    if (level < 0)
        JpegFailed(info);
}

// Called as the library works through its input; a progressive picture is read scan by scan,
// each scan a walk over all of its blocks, so a file that repeats a scan of a few bytes would
// take minutes. Past kLargestJpegScans the decoding stops.
struct JpegProgress {
    jpeg_progress_mgr manager;
    JpegErrors* errors;
};

void JpegScanCounted(j_common_ptr info) {
    auto* progress = reinterpret_cast<JpegProgress*>(info->progress);
    const auto* decompress = reinterpret_cast<j_decompress_ptr>(info);
    if (decompress->input_scan_number > kLargestJpegScans) {
        progress->errors->tooManyScans = true;
        std::longjmp(progress->errors->jump, 1);
    }
}

// The decoding between setjmp and the end holds nothing that needs a destructor: the library
// jumps back here on an error, past the frames of its own C code.
bool DecodeJpegInto(std::span<const std::uint8_t> bytes, GreyPicture& picture, JpegErrors& errors,
                    bool& tooLarge) {
    jpeg_decompress_struct info;
    JpegProgress progress{};
    progress.manager.progress_monitor = JpegScanCounted;
    progress.errors = &errors;
    info.err = jpeg_std_error(&errors.manager);
    errors.manager.error_exit = JpegFailed;
    errors.manager.emit_message = JpegWarning;
    if (setjmp(errors.jump)) {
        jpeg_destroy_decompress(&info);
        return false;
    }
    jpeg_create_decompress(&info);
    info.progress = &progress.manager;
    // Every allocation of the library is counted against this; arrays beyond it stop the
    // decoding, since there is no backing store.
    info.mem->max_memory_to_use = static_cast<long>(kLargestDecoderMemory);
    jpeg_mem_src(&info, bytes.data(), static_cast<unsigned long>(bytes.size()));
    jpeg_read_header(&info, TRUE);
    if (std::uint64_t(info.image_width) * info.image_height > kLargestPicturePixels ||
        info.image_width == 0 || info.image_height == 0) {
        picture.width = static_cast<int>(info.image_width);
        picture.height = static_cast<int>(info.image_height);
        tooLarge = true;
        jpeg_destroy_decompress(&info);
        return false;
    }
    info.out_color_space = JCS_GRAYSCALE;
    // The picture in one pass: a progressive file's scans are gathered into its coefficients
    // first, and never shown scan by scan.
    info.buffered_image = FALSE;
    jpeg_start_decompress(&info);
    picture.width = static_cast<int>(info.output_width);
    picture.height = static_cast<int>(info.output_height);
    picture.pixels.assign(std::size_t(info.output_width) * info.output_height, 0xFF);
    while (info.output_scanline < info.output_height) {
        JSAMPROW row =
            picture.pixels.data() + std::size_t(info.output_scanline) * info.output_width;
        jpeg_read_scanlines(&info, &row, 1);
    }
    jpeg_finish_decompress(&info);
    jpeg_destroy_decompress(&info);
    return true;
}

}  // namespace

GreyPicture libraries::DecodeJpeg(std::span<const std::uint8_t> bytes) {
    GreyPicture picture;
    JpegErrors errors{};
    bool tooLarge = false;
    if (!DecodeJpegInto(bytes, picture, errors, tooLarge)) {
        if (tooLarge)
            CheckPictureSize(std::uint64_t(picture.width), std::uint64_t(picture.height));
        if (errors.tooManyScans)
            throw TooManyScansError();
        if (errors.outOfMemory)
            throw DecoderMemoryError();
        throw PictureError(std::string("is a broken JPEG picture (") + errors.message + ")");
    }
    return picture;
}

namespace {

// ---- BMP ----

// What the BMP loader reported while it decoded: the size it found in the header and which
// rows it delivered, so that a file whose rows stop early is refused rather than shown with a
// blank part.
struct BmpProgress {
    int width = 0;
    int height = 0;
    bool tooLarge = false;
    std::vector<bool> rowsDone;
};

void BmpSizePrepared(GdkPixbufLoader*, gint width, gint height, gpointer data) {
    auto* progress = static_cast<BmpProgress*>(data);
    progress->width = width;
    progress->height = height;
    // The header check before decoding refuses such files already; this holds the line should
    // the loader read a size the check did not.
    progress->tooLarge = width <= 0 || height <= 0 ||
                         std::uint64_t(width) * std::uint64_t(height) > kLargestPicturePixels;
    if (!progress->tooLarge)
        progress->rowsDone.assign(std::size_t(height), false);
}

void BmpAreaUpdated(GdkPixbufLoader*, gint, gint y, gint, gint height, gpointer data) {
    auto* progress = static_cast<BmpProgress*>(data);
    for (gint row = std::max(y, 0); row < y + height && row < progress->height; ++row)
        if (std::size_t(row) < progress->rowsDone.size())
            progress->rowsDone[std::size_t(row)] = true;
}

[[noreturn]] void BmpFailed(const GError* error) {
    throw PictureError(std::string("is a broken BMP picture (") +
                       (error && error->message ? error->message : "unknown error") + ")");
}

// gdk-pixbuf's BMP loader, asked for by name so that no other loader sniffs the bytes. It
// takes every depth (1, 4, 8, 16, 24 and 32 bits), RLE and bit fields, bottom-up and top-down
// rows, and the OS/2 headers; transparent pixels of a 32-bit picture are laid on white.
}  // namespace

GreyPicture libraries::DecodeBmp(std::span<const std::uint8_t> bytes) {
    const char* reason = nullptr;
    const PixbufLibrary* const pixbuf = LoadPixbufLibrary(reason);
    if (pixbuf == nullptr)
        throw PictureError(std::string("cannot be decoded: no BMP loader (") + reason + ")");
    const auto freeError = [pixbuf](GError* error) { pixbuf->errorFree(error); };
    using ErrorHolder = std::unique_ptr<GError, decltype(freeError)>;
    const auto unref = [pixbuf](GdkPixbufLoader* object) { pixbuf->objectUnref(object); };

    GError* raw = nullptr;
    std::unique_ptr<GdkPixbufLoader, decltype(unref)> loader(pixbuf->loaderNewWithType("bmp", &raw),
                                                             unref);
    ErrorHolder error(raw, freeError);
    if (!loader)
        throw PictureError(std::string("cannot be decoded: no BMP loader (") +
                           (error ? error->message : "gdk-pixbuf") + ")");
    BmpProgress progress;
    pixbuf->signalConnectData(loader.get(), "size-prepared", G_CALLBACK(BmpSizePrepared), &progress,
                              nullptr, GConnectFlags(0));
    pixbuf->signalConnectData(loader.get(), "area-updated", G_CALLBACK(BmpAreaUpdated), &progress,
                              nullptr, GConnectFlags(0));
    const bool written = pixbuf->loaderWrite(loader.get(), bytes.data(), bytes.size(), &raw);
    error.reset(raw);
    raw = nullptr;
    // Closed in every case: the loader wants it before it goes.
    const bool closed = pixbuf->loaderClose(loader.get(), written ? &raw : nullptr);
    ErrorHolder closeError(raw, freeError);
    if (progress.tooLarge)
        CheckPictureSize(std::uint64_t(std::max(progress.width, 0)),
                         std::uint64_t(std::max(progress.height, 0)));
    if (!written)
        BmpFailed(error.get());
    if (!closed)
        BmpFailed(closeError.get());
    GdkPixbuf* decoded = pixbuf->loaderGetPixbuf(loader.get());
    if (!decoded)
        throw PictureError("is cut short before its pixels");
    for (bool done : progress.rowsDone)
        if (!done)
            throw PictureError("is cut short: its rows stop before the picture's end");

    const int width = pixbuf->getWidth(decoded);
    const int height = pixbuf->getHeight(decoded);
    const int channels = pixbuf->getNChannels(decoded);
    const bool alpha = pixbuf->getHasAlpha(decoded);
    const std::size_t stride = static_cast<std::size_t>(pixbuf->getRowstride(decoded));
    if (pixbuf->getColorspace(decoded) != GDK_COLORSPACE_RGB ||
        pixbuf->getBitsPerSample(decoded) != 8 || channels < (alpha ? 4 : 3))
        throw PictureError("decodes to a pixel layout this program does not take");
    CheckPictureSize(std::uint64_t(std::max(width, 0)), std::uint64_t(std::max(height, 0)));
    const guint8* pixels = pixbuf->readPixels(decoded);
    GreyPicture picture =
        Blank(static_cast<std::uint32_t>(width), static_cast<std::uint32_t>(height));
    for (int y = 0; y < height; ++y) {
        const guint8* row = pixels + std::size_t(y) * stride;
        for (int x = 0; x < width; ++x) {
            const guint8* p = row + std::size_t(x) * channels;
            picture.pixels[std::size_t(y) * width + x] =
                OnWhite(Grey(p[0], p[1], p[2]), alpha ? p[3] : 255);
        }
    }
    return picture;
}

GreyPicture DecodePicture(std::span<const std::uint8_t> bytes) {
    CheckDeclaredSize(bytes);
    CheckPictureStructure(bytes);
    if (StartsWith(bytes, kPngSignature, sizeof kPngSignature))
        return libraries::DecodePng(bytes);
    if (StartsWith(bytes, kGif87, kGifSignatureSize) ||
        StartsWith(bytes, kGif89, kGifSignatureSize))
        return libraries::DecodeGif(bytes);
    if (StartsWith(bytes, kJpegSignature, sizeof kJpegSignature))
        return libraries::DecodeJpeg(bytes);
    if (StartsWith(bytes, kBmpSignature, kBmpSignatureSize))
        return libraries::DecodeBmp(bytes);
    throw PictureError("is not a PNG, GIF, JPEG or BMP picture");
}

}  // namespace platform
