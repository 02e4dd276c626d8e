#include "ui/questions/pictures.h"

#include <ole2.h>
#include <olectl.h>

#include <cstring>
#include <string>

#include "codec/cp1252.h"
#include "quiz/picture_fit.h"
#include "quiz/quiz_resources.h"
#include "vocabulary/texts.h"

namespace {

// An independent copy of the bitmap that the picture holds, or null when the
// picture is an icon, a metafile or empty.
HBITMAP copyPictureBitmap(IPicture* picture) {
  SHORT type = PICTYPE_UNINITIALIZED;
  if (FAILED(picture->get_Type(&type)) || type != PICTYPE_BITMAP) return nullptr;
  OLE_HANDLE handle = 0;
  if (FAILED(picture->get_Handle(&handle)) || handle == 0) return nullptr;
  HANDLE bitmap = reinterpret_cast<HANDLE>(static_cast<UINT_PTR>(handle));
  return static_cast<HBITMAP>(CopyImage(bitmap, IMAGE_BITMAP, 0, 0, LR_DEFAULTCOLOR));
}

// Runs with COM initialised. The stream owns the memory block once it exists,
// so the block is freed here only when the stream could not be made.
HBITMAP decodeWithOle(const uint8_t* bytes, DWORD size) {
  HGLOBAL block = GlobalAlloc(GMEM_FIXED, size);
  if (block == nullptr) return nullptr;
  std::memcpy(static_cast<void*>(block), bytes, size);
  IStream* stream = nullptr;
  if (FAILED(CreateStreamOnHGlobal(block, TRUE, &stream)) || stream == nullptr) {
    GlobalFree(block);
    return nullptr;
  }
  IPicture* picture = nullptr;
  HBITMAP copy = nullptr;
  HRESULT loaded = OleLoadPicture(stream, static_cast<LONG>(size), FALSE, IID_IPicture,
                                  reinterpret_cast<void**>(&picture));
  if (SUCCEEDED(loaded) && picture != nullptr) {
    copy = copyPictureBitmap(picture);
    picture->Release();
  }
  stream->Release();
  return copy;
}

// Said once a run: a row of pictures looks its resources up several times.
bool damagedPictureReported = false;

void reportDamagedPicture() {
  if (damagedPictureReported) return;
  damagedPictureReported = true;
  std::u16string text = utf16FromCp1252(damagedPictureError);
  std::u16string caption = utf16FromCp1252(fobbaCaption);
  MessageBoxW(nullptr, reinterpret_cast<const wchar_t*>(text.c_str()), reinterpret_cast<const wchar_t*>(caption.c_str()),
              MB_OK | MB_ICONWARNING);
}

}  // namespace

HBITMAP loadScaledPicture(int resourceId, int boxWidth, int boxHeight) {
  const uint8_t* bytes = nullptr;
  DWORD size = 0;
  ResourceLookup lookup = lookUpQuizResource("IMG", resourceId, bytes, size);
  if (lookup == ResourceLookup::unloadable) reportDamagedPicture();
  if (lookup != ResourceLookup::found) return nullptr;
  HBITMAP picture = decodePicture(bytes, size);
  if (picture == nullptr) return nullptr;
  HBITMAP scaled = scaleToBox(picture, boxWidth, boxHeight);
  DeleteObject(picture);
  return scaled;
}

HBITMAP decodePicture(const uint8_t* bytes, DWORD size) {
  if (bytes == nullptr || size == 0) return nullptr;
  // S_FALSE (already initialised) also needs its CoUninitialize; a thread in
  // another apartment mode keeps its COM as it is.
  HRESULT com = CoInitialize(nullptr);
  HBITMAP bitmap = decodeWithOle(bytes, size);
  if (SUCCEEDED(com)) CoUninitialize();
  return bitmap;
}

HBITMAP scaleToBox(HBITMAP bitmap, int boxWidth, int boxHeight) {
  BITMAP source = {};
  if (bitmap == nullptr || GetObjectA(bitmap, sizeof source, &source) == 0) return nullptr;
  int width = 0, height = 0;
  fittedSize(source.bmWidth, source.bmHeight, boxWidth, boxHeight, width, height);
  if (width == 0 || height == 0) return nullptr;

  HDC screen = GetDC(nullptr);
  HDC sourceContext = CreateCompatibleDC(screen);
  HDC targetContext = CreateCompatibleDC(screen);
  HBITMAP scaled = CreateCompatibleBitmap(screen, width, height);
  if (sourceContext != nullptr && targetContext != nullptr && scaled != nullptr) {
    HGDIOBJ oldSource = SelectObject(sourceContext, bitmap);
    HGDIOBJ oldTarget = SelectObject(targetContext, scaled);
    SetStretchBltMode(targetContext, HALFTONE);
    SetBrushOrgEx(targetContext, 0, 0, nullptr);  // HALFTONE needs the origin set after the mode
    StretchBlt(targetContext, 0, 0, width, height, sourceContext, 0, 0, source.bmWidth, source.bmHeight,
               SRCCOPY);
    SelectObject(targetContext, oldTarget);
    SelectObject(sourceContext, oldSource);
  } else if (scaled != nullptr) {
    DeleteObject(scaled);
    scaled = nullptr;
  }
  if (targetContext != nullptr) DeleteDC(targetContext);
  if (sourceContext != nullptr) DeleteDC(sourceContext);
  ReleaseDC(nullptr, screen);
  return scaled;
}
