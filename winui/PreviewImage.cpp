#include "winui/PreviewImage.h"

#include <windowsx.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <vector>

#include "form/PreviewScale.h"

namespace winui {

namespace {

constexpr wchar_t kClassName[] = L"BrivelinkPreview";

// A one-bit DIB header with its two-entry colour table: 0 white, 1 black, so that the
// picture's rows, where a set bit is black, go to the system as they are.
struct OneBitInfo {
    BITMAPINFOHEADER header;
    // BITMAPINFO itself declares a single colour entry, but GDI reads two for a one-bit bitmap.
    RGBQUAD colours[2];
};

// A DIB's rows start on four-byte boundaries: the picture's nine bytes a row and three more.
constexpr int kDibRowBytes = (logo::Picture::kRowBytes + 3) / 4 * 4;

// Whether the device pixel (x, y) from the picture's top left corner lies on the grid: the first
// column and row of every logo pixel but those along the picture's own left and top edges.
bool OnGrid(int factor, int x, int y) {
    if (factor < PreviewImage::kGridMinFactor)
        return false;
    return (x > 0 && x % factor == 0) || (y > 0 && y % factor == 0);
}

bool InPicture(logo::Point pixel) {
    return pixel.x >= 0 && pixel.x < logo::kWidth && pixel.y >= 0 && pixel.y < logo::kHeight;
}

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

void PreviewImage::SetEditing(PreviewDrawing* drawing) {
    if (drawing == drawing_)
        return;
    if (stroking_)
        EndStroke();
    drawing_ = drawing;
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
    if (Editing())
        DrawWithGrid(dc, place.left, place.top, place.factor);
    else
        Draw(dc, place.left, place.top, place.factor);
}

void PreviewImage::DrawWithGrid(HDC dc, int left, int top, int factor) const {
    // Every device pixel of the picture's area, 32 bits each, top row first: a few hundred
    // kilobytes at most, made afresh for each paint as the user draws.
    const int width = logo::kWidth * factor;
    const int height = logo::kHeight * factor;
    std::vector<std::uint32_t> pixels(static_cast<std::size_t>(width) * height);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            const bool black = picture_->IsBlack(x / factor, y / factor);
            std::uint32_t colour = black ? 0x000000 : 0xFFFFFF;
            if (OnGrid(factor, x, y))
                colour = black ? kGridOnBlack : kGridOnWhite;
            pixels[static_cast<std::size_t>(y) * width + x] = colour;  // 0x00RRGGBB as BI_RGB
        }
    }
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof info.bmiHeader;
    info.bmiHeader.biWidth = width;
    info.bmiHeader.biHeight = -height;  // top-down
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    ::SetDIBitsToDevice(dc, left, top, static_cast<DWORD>(width), static_cast<DWORD>(height), 0, 0,
                        0, static_cast<UINT>(height), pixels.data(), &info, DIB_RGB_COLORS);
}

logo::Point PreviewImage::PixelAt(LPARAM point) const {
    RECT client{};
    ::GetClientRect(window_, &client);
    return form::PixelAt(form::PlacePreview(client.right, client.bottom), GET_X_LPARAM(point),
                         GET_Y_LPARAM(point));
}

void PreviewImage::Press(LPARAM point) {
    if (drawing_ == nullptr || !picture_ || stroking_)
        return;
    const logo::Point at = PixelAt(point);
    if (!InPicture(at))
        return;  // the margin around the picture
    // The keys of the editor (invert, shift) go to the picture the user works on.
    ::SetFocus(window_);
    stroking_ = true;
    last_ = at;
    ::SetCapture(window_);
    drawing_->StrokeBegin(at);
}

void PreviewImage::Move(LPARAM point) {
    if (!stroking_)
        return;
    const logo::Point at = PixelAt(point);
    if (at == last_)
        return;
    last_ = at;
    drawing_->StrokeMove(at);
}

void PreviewImage::EndStroke() {
    if (!stroking_)
        return;
    stroking_ = false;  // first: the release of the capture comes back as WM_CAPTURECHANGED
    if (::GetCapture() == window_)
        ::ReleaseCapture();
    drawing_->StrokeEnd(last_);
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
            if (self != nullptr) {
                self->stroking_ = false;  // a stroke the window's end cuts short is dropped
                self->window_ = nullptr;
            }
            break;
        case WM_LBUTTONDOWN:
            if (self != nullptr)
                self->Press(lParam);
            return 0;
        case WM_MOUSEMOVE:
            if (self != nullptr)
                self->Move(lParam);
            return 0;
        case WM_LBUTTONUP:
            if (self != nullptr && self->stroking_) {
                self->Move(lParam);
                self->EndStroke();
            }
            return 0;
        case WM_CAPTURECHANGED:
            // Another window took the mouse mid-stroke (a box, the task switcher).
            if (self != nullptr && reinterpret_cast<HWND>(lParam) != window)
                self->EndStroke();
            return 0;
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
