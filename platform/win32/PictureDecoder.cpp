// The Windows picture decoder: the Windows Imaging Component, the system's own decoders of
// PNG, GIF, JPEG and BMP (Wine has them too). The first frame's size is checked before any
// pixel is copied; the pixels come as 32-bit BGRA and are laid on white.
#include "platform/PictureDecoder.h"

#include "platform/win32/WicErrors.h"

#include "platform/win32/WinApi.h"

#include <objbase.h>
#include <wincodec.h>

#include <string>

namespace platform {

namespace {

// Releases a COM interface at the end of its scope.
template <typename T>
class ComPtr {
public:
    ComPtr() = default;
    ~ComPtr() {
        if (p_)
            p_->Release();
    }
    ComPtr(const ComPtr&) = delete;
    ComPtr& operator=(const ComPtr&) = delete;
    T** Out() { return &p_; }
    T* operator->() const { return p_; }
    T* Get() const { return p_; }

private:
    T* p_ = nullptr;
};

// COM for this thread while the picture is decoded; a thread that has it already keeps it.
class ComScope {
public:
    ComScope() : result_(CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED)) {}
    ~ComScope() {
        if (SUCCEEDED(result_))
            CoUninitialize();
    }

private:
    HRESULT result_;
};

// A failure of the decoding, in the words the Linux decoders give.
void CheckDecoding(HRESULT result, std::span<const std::uint8_t> bytes) {
    if (FAILED(result))
        throw PictureError(WicErrorWords(result, bytes));
}

// A failure of the Imaging Component itself, with its code.
void Check(HRESULT result, const char* what) {
    if (FAILED(result))
        throw PictureError(std::string(what) + " (" + WicErrorCode(result) + ")");
}

}  // namespace

GreyPicture DecodePicture(std::span<const std::uint8_t> bytes) {
    if (bytes.size() > 0xFFFFFFFFu)
        throw PictureError("is too large to decode");
    CheckDeclaredSize(bytes);
    CheckPictureStructure(bytes);
    // The Imaging Component reads every block of a GIF (under Wine it keeps every frame's
    // pixels); it is given the first frame alone.
    const std::optional<std::vector<std::uint8_t>> firstFrame = FirstGifFrame(bytes);
    if (firstFrame)
        bytes = *firstFrame;
    ComScope com;
    ComPtr<IWICImagingFactory> factory;
    const HRESULT started =
        CoCreateInstance(CLSID_WICImagingFactory, nullptr, CLSCTX_INPROC_SERVER,
                         IID_IWICImagingFactory, reinterpret_cast<void**>(factory.Out()));
    // Windows XP has the Imaging Component only where it was installed (with .NET Framework 3.0
    // or on its own); every other kind of file is read without it.
    if (started == REGDB_E_CLASSNOTREG)
        throw PictureError(kNoImagingComponent);
    Check(started, "cannot start the Windows Imaging Component");
    ComPtr<IWICStream> stream;
    Check(factory->CreateStream(stream.Out()), "cannot make a stream");
    Check(stream->InitializeFromMemory(const_cast<BYTE*>(bytes.data()),
                                       static_cast<DWORD>(bytes.size())),
          "cannot make a stream");
    ComPtr<IWICBitmapDecoder> decoder;
    CheckDecoding(factory->CreateDecoderFromStream(stream.Get(), nullptr,
                                                   WICDecodeMetadataCacheOnDemand, decoder.Out()),
                  bytes);
    ComPtr<IWICBitmapFrameDecode> frame;
    CheckDecoding(decoder->GetFrame(0, frame.Out()), bytes);
    UINT width = 0;
    UINT height = 0;
    CheckDecoding(frame->GetSize(&width, &height), bytes);
    CheckPictureSize(width, height);

    // Through the factory's converter rather than WICConvertBitmapSource, so that the program
    // imports nothing from windowscodecs.dll, which Windows XP lacks: there the factory does
    // not start and the picture is refused with that reason.
    ComPtr<IWICFormatConverter> converted;
    Check(factory->CreateFormatConverter(converted.Out()), "cannot be converted to colour");
    Check(converted->Initialize(frame.Get(), GUID_WICPixelFormat32bppBGRA, WICBitmapDitherTypeNone,
                                nullptr, 0.0, WICBitmapPaletteTypeCustom),
          "cannot be converted to colour");
    const UINT stride = width * 4;
    std::vector<std::uint8_t> bgra(std::size_t(stride) * height);
    CheckDecoding(
        converted->CopyPixels(nullptr, stride, static_cast<UINT>(bgra.size()), bgra.data()), bytes);

    GreyPicture picture;
    picture.width = static_cast<int>(width);
    picture.height = static_cast<int>(height);
    picture.pixels.resize(std::size_t(width) * height);
    for (std::size_t i = 0; i < picture.pixels.size(); ++i) {
        const std::uint8_t* p = &bgra[i * 4];
        const unsigned grey = (114 * p[0] + 587 * p[1] + 299 * p[2] + 500) / 1000;
        const unsigned alpha = p[3];
        // Laid on white: the transparent part shows white.
        picture.pixels[i] =
            static_cast<std::uint8_t>((grey * alpha + 255 * (255 - alpha) + 127) / 255);
    }
    return picture;
}

}  // namespace platform
