// Small generated pictures and encoders for the render tests.
#pragma once

#include <cstdio>
#include <jpeglib.h>
#include <string>

#include "engine/render/Image.h"

namespace zen::test {

// Every pixel different, with alpha ramping along x, so channel mix-ups show.
inline Image gradientImage(int width, int height)
{
    Image image = Image::blank(width, height, false);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            std::uint8_t* p = &image.pixels[(static_cast<std::size_t>(y) * width + x) * 4];
            // Dividing by width - 1 makes the last column reach exactly 255; at width 8, x = 1
            // gives 36. A width of 1 would divide by zero, so 1 is used instead.
            p[0] = static_cast<std::uint8_t>(x * 255 / (width > 1 ? width - 1 : 1));
            p[1] = static_cast<std::uint8_t>(y * 255 / (height > 1 ? height - 1 : 1));
            // Wraps past 255: x + y = 37 gives 259, stored as 3.
            p[2] = static_cast<std::uint8_t>((x + y) * 7);
            p[3] = static_cast<std::uint8_t>(255 - x * 200 / (width > 1 ? width - 1 : 1));
        }
    }
    return image;
}

// libjpeg's own encoder, so the decoder reads what another writer made.
inline std::string encodeJpeg(const Image& image, int quality = 95)
{
    jpeg_compress_struct info;
    jpeg_error_mgr errors;
    // The error manager has to be in place before jpeg_create_compress, which can already report
    // through it.
    info.err = jpeg_std_error(&errors);
    jpeg_create_compress(&info);
    unsigned char* buffer = nullptr;
    unsigned long size = 0;
    // Given a null buffer, libjpeg allocates the output with malloc and leaves freeing it to the
    // caller.
    jpeg_mem_dest(&info, &buffer, &size);
    info.image_width = static_cast<JDIMENSION>(image.width);
    info.image_height = static_cast<JDIMENSION>(image.height);
    info.input_components = 4;
    info.in_color_space = JCS_EXT_RGBA;
    // The defaults are derived from in_color_space, so that field is set first.
    jpeg_set_defaults(&info);
    jpeg_set_quality(&info, quality, TRUE);
    jpeg_start_compress(&info, TRUE);
    while (info.next_scanline < info.image_height) {
        // The row type is not const, though the encoder only reads it. Writing a row advances
        // next_scanline, which ends the loop.
        JSAMPROW row =
            const_cast<JSAMPROW>(&image.pixels[info.next_scanline * static_cast<std::size_t>(image.width) * 4]);
        jpeg_write_scanlines(&info, &row, 1);
    }
    jpeg_finish_compress(&info);
    jpeg_destroy_compress(&info);
    std::string bytes(reinterpret_cast<char*>(buffer), size);
    std::free(buffer);
    return bytes;
}

} // namespace zen::test
