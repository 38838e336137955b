#include "winui/PreviewImage.h"

#include <algorithm>
#include <array>
#include <cstdint>

#include "form/PreviewScale.h"

namespace winui {

namespace {

constexpr wchar_t kClassName[] = L"BrivelinkPreview";

// A one-bit DIB header with its two-entry colour table: 0 white, 1 black, so that the
// picture's rows, where a set bit is black, go to the system as they are.
struct OneBitInfo {
    BITMAPINFOHEADER header;
    RGBQUAD colours[2];
};

// A DIB's rows start on four-byte boundaries: the picture's nine bytes a row and three more.
constexpr int kDibRowBytes = (logo::Picture::kRowBytes + 3) / 4 * 4;

}  // namespace

const wchar_t* PreviewImage::RegisterClass(HINSTANCE instance) {
    static const ATOM atom = [instance] {
        WNDCLASSEXW windowClass{};
        windowClass.cbSize = sizeof windowClass;
        windowClass.lpfnWndProc = WindowProc;
        windowClass.hInstance = instance;
        windowClass.hCursor = ::LoadCursorW(nullptr, reinterpret_cast<LPCWSTR>(IDC_ARROW));
        windowClass.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
        windowClass.lpszClassName = kClassName;
        return ::RegisterClassExW(&windowClass);
    }();
    static_cast<void>(atom);
    return kClassName;
}

void PreviewImage::Show(const logo::Picture* picture) {
    if (picture != nullptr)
        picture_ = *picture;
    else
        picture_.reset();
    if (window_ != nullptr)
        ::InvalidateRect(window_, nullptr, TRUE);
}

void PreviewImage::Paint(HWND window, HDC dc) const {
    RECT client;
    ::GetClientRect(window, &client);
    ::FillRect(dc, &client, ::GetSysColorBrush(COLOR_BTNFACE));
    if (!picture_)
        return;
    // Whole pixels only, centred in the control, copied without any smoothing.
    const form::PreviewPlace place = form::PlacePreview(client.right, client.bottom);
    Draw(dc, place.left, place.top, place.factor);
}

void PreviewImage::Draw(HDC dc, int left, int top, int factor) const {
    if (!picture_)
        return;
    std::array<std::uint8_t, kDibRowBytes * logo::kHeight> rows{};
    for (int y = 0; y < logo::kHeight; ++y)
        std::ranges::copy(picture_->RowBits(y), rows.begin() + y * kDibRowBytes);
    OneBitInfo info{};
    info.header.biSize = sizeof info.header;
    info.header.biWidth = logo::kWidth;
    info.header.biHeight = -logo::kHeight;  // top-down
    info.header.biPlanes = 1;
    info.header.biBitCount = 1;
    info.header.biCompression = BI_RGB;
    info.colours[0] = RGBQUAD{0xFF, 0xFF, 0xFF, 0};
    ::SetStretchBltMode(dc, COLORONCOLOR);
    ::StretchDIBits(dc, left, top, logo::kWidth * factor, logo::kHeight * factor, 0, 0,
                    logo::kWidth, logo::kHeight, rows.data(),
                    reinterpret_cast<const BITMAPINFO*>(&info), DIB_RGB_COLORS, SRCCOPY);
}

LRESULT CALLBACK PreviewImage::WindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    auto* self = reinterpret_cast<PreviewImage*>(::GetWindowLongPtrW(window, GWLP_USERDATA));
    switch (message) {
        case WM_NCCREATE: {
            const auto* create = reinterpret_cast<const CREATESTRUCTW*>(lParam);
            self = static_cast<PreviewImage*>(create->lpCreateParams);
            ::SetWindowLongPtrW(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(self));
            self->window_ = window;
            break;
        }
        case WM_NCDESTROY:
            if (self != nullptr)
                self->window_ = nullptr;
            break;
        case WM_ERASEBKGND:
            return 1;  // WM_PAINT fills every pixel
        case WM_PAINT: {
            PAINTSTRUCT paint;
            HDC dc = ::BeginPaint(window, &paint);
            if (self != nullptr)
                self->Paint(window, dc);
            ::EndPaint(window, &paint);
            return 0;
        }
        case WM_PRINTCLIENT:
            if (self != nullptr)
                self->Paint(window, reinterpret_cast<HDC>(wParam));
            return 0;
        default:
            break;
    }
    return ::DefWindowProcW(window, message, wParam, lParam);
}

}  // namespace winui
