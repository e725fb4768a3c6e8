/*
 * Decodes JPEG data in memory through libjpeg, whose fatal errors arrive by a callback that must
 * not return. decode sets up the error manager and owns the decompressor, while decodeInto does
 * the reading and is where onError jumps back to. The ErrorManager carries the outcome: its
 * truncated flag or its message tells decode which line to log.
 */
#include "engine/render/JpegDecoder.h"

#include <csetjmp>
#include <cstdio>
#include <jpeglib.h>

#include <jerror.h>

#include "engine/base/Log.h"

namespace zen::jpeg {

namespace {

// base must stay the first member: the callbacks receive a pointer to it and cast that to the
// whole struct.
struct ErrorManager {
    jpeg_error_mgr base;
    std::jmp_buf jump;
    bool truncated = false;
    char message[JMSG_LENGTH_MAX] = {};
};

[[noreturn]] void onError(j_common_ptr info)
{
    auto* errors = reinterpret_cast<ErrorManager*>(info->err);
    // The text is formatted before the jump, while the libjpeg state it describes is still alive.
    info->err->format_message(info, errors->message);
    std::longjmp(errors->jump, 1);
}

// Replaces libjpeg's own handler, which would print to stderr. Negative levels are warnings; other
// messages are dropped.
void onMessage(j_common_ptr info, int level)
{
    // libjpeg only warns about a missing end and fills the rest with grey; a cut-off download must fail.
    if (level < 0 && info->err->msg_code == JWRN_JPEG_EOF) {
        reinterpret_cast<ErrorManager*>(info->err)->truncated = true;
    }
}

// Everything that jumps back from libjpeg lives here, so no C++ object with a destructor is skipped.
bool decodeInto(jpeg_decompress_struct& info, ErrorManager& errors, std::string_view bytes, Image& image,
                const std::string& sourceName)
{
    // Returns 0 when armed, and again with 1 when onError jumps here from one of the calls below.
    if (setjmp(errors.jump)) {
        return false;
    }
    jpeg_mem_src(&info, reinterpret_cast<const unsigned char*>(bytes.data()), static_cast<unsigned long>(bytes.size()));
    jpeg_read_header(&info, TRUE);
    if (!Image::sizeAllowed(info.image_width, info.image_height, sourceName)) {
        // sizeAllowed has already logged, and an empty message keeps decode from adding a second
        // line.
        errors.message[0] = '\0';
        return false;
    }
    // Has to sit between reading the header, which sets the defaults, and starting decompression,
    // which fixes the output layout.
    info.out_color_space = JCS_EXT_RGBA;
    jpeg_start_decompress(&info);
    image.width = static_cast<int>(info.output_width);
    image.height = static_cast<int>(info.output_height);
    image.pixels.resize(image.byteCount());
    const std::size_t stride = static_cast<std::size_t>(image.width) * 4;
    // jpeg_read_scanlines advances output_scanline, so it serves as both loop counter and row
    // index.
    while (info.output_scanline < info.output_height) {
        JSAMPROW row = image.pixels.data() + info.output_scanline * stride;
        jpeg_read_scanlines(&info, &row, 1);
    }
    jpeg_finish_decompress(&info);
    return !errors.truncated;
}

} // namespace

bool hasSignature(std::string_view bytes)
{
    return bytes.size() >= 3 && static_cast<unsigned char>(bytes[0]) == 0xff &&
           static_cast<unsigned char>(bytes[1]) == 0xd8 && static_cast<unsigned char>(bytes[2]) == 0xff;
}

std::optional<Image> decode(std::string_view bytes, const std::string& sourceName)
{
    jpeg_decompress_struct info;
    ErrorManager errors;
    info.err = jpeg_std_error(&errors.base);
    errors.base.error_exit = onError;
    errors.base.emit_message = onMessage;
    jpeg_create_decompress(&info);
    Image image;
    const bool decoded = decodeInto(info, errors, bytes, image, sourceName);
    // Reached after success and after a jump alike, since the jump lands inside decodeInto.
    jpeg_destroy_decompress(&info);
    if (!decoded) {
        if (errors.truncated) {
            log::warning("image: %s is a truncated JPEG", sourceName.c_str());
        } else if (errors.message[0] != '\0') {
            log::warning("image: %s is not a readable JPEG (%s)", sourceName.c_str(), errors.message);
        }
        return std::nullopt;
    }
    return image;
}

} // namespace zen::jpeg
