// zen_jpegcodec: converts binary PPM (P6, 8 bit) to JPEG and back, so the Python asset tools need no JPEG library.
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iostream>
#include <string>
#include <vector>

#include <jpeglib.h>

namespace {

// Pixels are stored row by row from the top, three bytes each and without padding. Pixel (x, y)
// starts at (y * width + x) * 3: in an image 4 wide, (1, 2) starts at 27.
struct Image {
    int width = 0;
    int height = 0;
    std::vector<unsigned char> rgb;
};

// libjpeg's own handler exits with 1; a broken or foreign file is bad input, which our tools report with 2.
[[noreturn]] void failOnBadData(j_common_ptr cinfo)
{
    char message[JMSG_LENGTH_MAX] = {};
    (*cinfo->err->format_message)(cinfo, message);
    std::cerr << "zen_jpegcodec: " << message << "\n";
    // libjpeg requires that error_exit never returns. Leaving the process also spares decode any
    // cleanup path for its open file.
    std::exit(2);
}

// The caller picks stream and code: asked-for help goes to standard output with 0, wrong use to
// standard error with 2.
int usage(std::ostream& out, int code)
{
    out << "usage: zen_jpegcodec encode IN.ppm OUT.jpg [QUALITY]\n"
           "       zen_jpegcodec decode IN.jpg OUT.ppm\n"
           "Encodes a binary PPM (P6, maxval 255) as a baseline JPEG (quality 1-100, default 88), or decodes a JPEG.\n";
    return code;
}

bool readPpm(const std::string& path, Image& image)
{
    std::ifstream in(path, std::ios::binary);
    std::string magic;
    int maxValue = 0;
    in >> magic >> image.width >> image.height >> maxValue;
    // The cap on each side bounds the buffer at 16384 * 16384 * 3 = 805306368 bytes. A header with
    // # comment lines fails here too, because no number can be read from them.
    if (!in || magic != "P6" || maxValue != 255 || image.width <= 0 || image.height <= 0 || image.width > 16384 ||
        image.height > 16384) {
        return false;
    }
    // Exactly one whitespace byte ends the header. Skipping more would eat pixels whose value
    // happens to be a space or newline.
    in.get();
    image.rgb.resize(static_cast<size_t>(image.width) * image.height * 3);
    in.read(reinterpret_cast<char*>(image.rgb.data()), static_cast<std::streamsize>(image.rgb.size()));
    // A file with too few pixel bytes is refused; bytes beyond them are ignored.
    return static_cast<size_t>(in.gcount()) == image.rgb.size();
}

bool writePpm(const std::string& path, const Image& image)
{
    std::ofstream out(path, std::ios::binary);
    out << "P6\n" << image.width << " " << image.height << "\n255\n";
    out.write(reinterpret_cast<const char*>(image.rgb.data()), static_cast<std::streamsize>(image.rgb.size()));
    // Covers a failed open as well, since writing to an unopened stream leaves it in a failed
    // state.
    return static_cast<bool>(out);
}

// Keeps libjpeg's own error handler, so a library error here ends the process with 1, the code
// main uses for an unwritable output.
bool encode(const Image& image, const std::string& path, int quality)
{
    FILE* file = std::fopen(path.c_str(), "wb");
    if (file == nullptr) {
        return false;
    }
    jpeg_compress_struct cinfo{};
    jpeg_error_mgr jerr{};
    cinfo.err = jpeg_std_error(&jerr);
    jpeg_create_compress(&cinfo);
    jpeg_stdio_dest(&cinfo, file);
    cinfo.image_width = static_cast<JDIMENSION>(image.width);
    cinfo.image_height = static_cast<JDIMENSION>(image.height);
    cinfo.input_components = 3;
    cinfo.in_color_space = JCS_RGB;
    // The defaults depend on the input colour space set above, and they reset the quality tables,
    // so the quality has to follow.
    jpeg_set_defaults(&cinfo);
    jpeg_set_quality(&cinfo, quality, TRUE);
    cinfo.optimize_coding = TRUE;
    // No JFIF density or comment that could vary: the output depends on the pixels only.
    jpeg_start_compress(&cinfo, TRUE);
    const size_t stride = static_cast<size_t>(image.width) * 3;
    while (cinfo.next_scanline < cinfo.image_height) {
        // jpeg_write_scanlines advances next_scanline, which is what ends the loop. The cast is
        // needed because the interface takes non-const rows, though it only reads them.
        JSAMPROW row = const_cast<unsigned char*>(image.rgb.data() + cinfo.next_scanline * stride);
        jpeg_write_scanlines(&cinfo, &row, 1);
    }
    jpeg_finish_compress(&cinfo);
    jpeg_destroy_compress(&cinfo);
    // Buffered bytes may be written only now, so a full disk can first show here.
    return std::fclose(file) == 0;
}

// Returns false only when the file cannot be opened; bad data ends the process in failOnBadData.
bool decode(const std::string& path, Image& image)
{
    FILE* file = std::fopen(path.c_str(), "rb");
    if (file == nullptr) {
        return false;
    }
    jpeg_decompress_struct cinfo{};
    jpeg_error_mgr jerr{};
    cinfo.err = jpeg_std_error(&jerr);
    // Must follow jpeg_std_error, which fills in every handler, and precede the first call that
    // can fail.
    jerr.error_exit = failOnBadData;
    jpeg_create_decompress(&cinfo);
    jpeg_stdio_src(&cinfo, file);
    jpeg_read_header(&cinfo, TRUE);
    // Set between reading the header, which chooses a default, and starting. A greyscale file thus
    // also yields three bytes per pixel.
    cinfo.out_color_space = JCS_RGB;
    jpeg_start_decompress(&cinfo);
    image.width = static_cast<int>(cinfo.output_width);
    image.height = static_cast<int>(cinfo.output_height);
    const size_t stride = static_cast<size_t>(image.width) * 3;
    image.rgb.resize(stride * image.height);
    while (cinfo.output_scanline < cinfo.output_height) {
        JSAMPROW row = image.rgb.data() + cinfo.output_scanline * stride;
        jpeg_read_scanlines(&cinfo, &row, 1);
    }
    jpeg_finish_decompress(&cinfo);
    jpeg_destroy_decompress(&cinfo);
    std::fclose(file);
    return true;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc >= 2 && (std::strcmp(argv[1], "--help") == 0 || std::strcmp(argv[1], "-h") == 0)) {
        return usage(std::cout, 0);
    }
    if (argc < 4 || argc > 5) {
        return usage(std::cerr, 2);
    }
    const std::string mode = argv[1];
    Image image;
    if (mode == "encode") {
        // atoi gives 0 for text that is no number, which the range check refuses.
        const int quality = argc == 5 ? std::atoi(argv[4]) : 88;
        if (quality < 1 || quality > 100) {
            std::cerr << "zen_jpegcodec: quality must be 1-100\n";
            return 2;
        }
        if (!readPpm(argv[2], image)) {
            std::cerr << "zen_jpegcodec: " << argv[2] << " is not a binary 8-bit PPM\n";
            return 2;
        }
        if (!encode(image, argv[3], quality)) {
            std::cerr << "zen_jpegcodec: cannot write " << argv[3] << "\n";
            return 1;
        }
        return 0;
    }
    if (mode == "decode" && argc == 4) {
        // The output is not created unless decoding succeeded.
        if (!decode(argv[2], image) || !writePpm(argv[3], image)) {
            std::cerr << "zen_jpegcodec: cannot convert " << argv[2] << "\n";
            return 1;
        }
        return 0;
    }
    return usage(std::cerr, 2);
}
