// Baseline JPEG through libjpeg-turbo, compressed in memory and then written
// with the same replace-by-rename as every other image file.
#include <csetjmp>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include <jpeglib.h>

#include "atomic_file.h"
#include "image.h"

namespace chartrender {
namespace {

// base must stay the first member: the jpeg_error_mgr pointer libjpeg passes back is then also the
// address of the whole ErrorManager, which OnError casts to.
struct ErrorManager {
  jpeg_error_mgr base;
  std::jmp_buf jump;
  char message[JMSG_LENGTH_MAX];
};

// Installed as error_exit: it formats libjpeg's message into the ErrorManager, then jumps back to
// the setjmp in Compress rather than returning into libjpeg.
void OnError(j_common_ptr cinfo) {
  auto* errors = reinterpret_cast<ErrorManager*>(cinfo->err);
  (*cinfo->err->format_message)(cinfo, errors->message);
  std::longjmp(errors->jump, 1);
}

// Kept free of objects with destructors, because libjpeg reports errors by
// longjmp. Returns false and fills message on failure; out/out_size as
// jpeg_mem_dest leaves them (freed with free()).
bool Compress(const Image& image, int quality, unsigned char** out, unsigned long* out_size, char* message) {
  jpeg_compress_struct cinfo;
  ErrorManager errors;
  cinfo.err = jpeg_std_error(&errors.base);
  errors.base.error_exit = OnError;
  errors.message[0] = '\0';
  // setjmp yields 0 on the first pass; after OnError's longjmp it yields 1, and only then is the
  // object torn down and the message copied out.
  if (setjmp(errors.jump)) {
    jpeg_destroy_compress(&cinfo);
    for (int i = 0; i < JMSG_LENGTH_MAX; ++i) message[i] = errors.message[i];
    return false;
  }
  jpeg_create_compress(&cinfo);
  jpeg_mem_dest(&cinfo, out, out_size);
  cinfo.image_width = static_cast<JDIMENSION>(image.width);
  cinfo.image_height = static_cast<JDIMENSION>(image.height);
  cinfo.input_components = 3;
  cinfo.in_color_space = JCS_RGB;
  jpeg_set_defaults(&cinfo);
  jpeg_set_quality(&cinfo, quality, TRUE);
  jpeg_start_compress(&cinfo, TRUE);
  // Rows are packed with no padding, 3 bytes per pixel: a width of 640 gives 1920 bytes, so row 2
  // starts at byte 3840.
  const JDIMENSION row_bytes = static_cast<JDIMENSION>(image.width) * 3;
  while (cinfo.next_scanline < cinfo.image_height) {
    JSAMPROW row = const_cast<JSAMPROW>(image.rgb.data() + cinfo.next_scanline * row_bytes);
    jpeg_write_scanlines(&cinfo, &row, 1);
  }
  jpeg_finish_compress(&cinfo);
  jpeg_destroy_compress(&cinfo);
  return true;
}

}  // namespace

void WriteJpegFile(const std::string& path, const Image& image, int quality) {
  // This check keeps every row that Compress reads inside rgb. For example, a 2 by 2 image needs
  // exactly 12 bytes.
  if (image.width <= 0 || image.height <= 0 ||
      image.rgb.size() != static_cast<std::size_t>(image.width) * image.height * 3) {
    throw ImageWriteError("cannot write \"" + path + "\": image has no pixels or a wrong pixel count");
  }
  if (quality < 1 || quality > 100) {
    throw ImageWriteError("cannot write \"" + path + "\": JPEG quality must be 1 to 100");
  }
  unsigned char* buffer = nullptr;
  unsigned long size = 0;
  char message[JMSG_LENGTH_MAX];
  // The output buffer is freed whether or not compression succeeded. On success it is copied into
  // bytes first, so nothing is left allocated when the exception is thrown.
  const bool ok = Compress(image, quality, &buffer, &size, message);
  std::vector<std::uint8_t> bytes;
  if (ok) bytes.assign(buffer, buffer + size);
  std::free(buffer);
  if (!ok) throw ImageWriteError("cannot write \"" + path + "\": " + message);
  WriteFileAtomically(path, bytes);
}

}  // namespace chartrender
