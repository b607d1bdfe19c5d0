/*
 * Streams rows of pixels into a PNG file through libpng. Open starts the file, WriteRow must then
 * be called exactly once for each row of the height, and Finish completes it. Fail is the common
 * way out of an error: it records the reason, closes everything and deletes the file it had
 * opened.
 */
#include "engine/render/PngWriter.h"

#include <png.h>

#include <cerrno>
#include <csetjmp>
#include <cstring>
#include <filesystem>

#include "engine/core/Limits.h"

namespace engine {

// libpng reports a failure by a long jump back to the setjmp of the call that made it. Nothing
// between the two holds anything with a destructor.
void PngWriter::OnError(png_struct_def* png, const char* message) {
    auto* self = static_cast<PngWriter*>(png_get_error_ptr(png));
    if (self->_error.empty()) self->_error = message;
    // libpng does not allow its error handler to return; the jump lands in the running method,
    // which then calls Fail.
    std::longjmp(png_jmpbuf(png), 1);
}

PngWriter::~PngWriter() {
    if (_file) Fail("not finished");
}

bool PngWriter::Open(const std::string& path, int width, int height) {
    if (_file || _png) return Fail("already open");
    _path = path;
    _error.clear();
    if (width <= 0 || height <= 0 || width > limits::IMAGE_SIDE || height > limits::IMAGE_SIDE)
        return Fail("an image of " + std::to_string(width) + "x" + std::to_string(height) + " pixels (1 to " +
                    std::to_string(limits::IMAGE_SIDE) + " a side)");
    std::error_code ec;
    const std::filesystem::path p(path);
    // The error code is not looked at: if the folder could not be made, opening the file fails
    // next and gives the reason.
    if (p.has_parent_path()) std::filesystem::create_directories(p.parent_path(), ec);
    _file = std::fopen(path.c_str(), "wb");
    if (!_file) return Fail(std::strerror(errno));
    _png = png_create_write_struct(PNG_LIBPNG_VER_STRING, this, &PngWriter::OnError, nullptr);
    if (_png) _info = png_create_info_struct(_png);
    if (!_png || !_info) return Fail("out of memory");
    _width = width;
    _height = height;
    _rows = 0;
    // Each method that calls libpng sets its own jump point, because jumping into a function that
    // has returned is undefined.
    if (setjmp(png_jmpbuf(_png))) return Fail(_error);
    png_init_io(_png, _file);
    // Screenshots are many and are read back by the playtests: fast over small.
    png_set_compression_level(_png, 3);
    png_set_IHDR(_png, _info, width, height, 8, PNG_COLOR_TYPE_RGBA, PNG_INTERLACE_NONE,
                 PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_write_info(_png, _info);
    return true;
}

bool PngWriter::WriteRow(const uint8_t* rgba) {
    // After a failure _png is null, so further calls return false and leave the first reason in
    // place.
    if (!_png) return false;
    if (_rows >= _height) return Fail("more rows than the image has");
    if (setjmp(png_jmpbuf(_png))) return Fail(_error);
    png_write_row(_png, rgba);
    ++_rows;
    return true;
}

bool PngWriter::Finish() {
    if (!_png) return false;
    if (_rows != _height)
        return Fail(std::to_string(_rows) + " of " + std::to_string(_height) + " rows written");
    if (setjmp(png_jmpbuf(_png))) return Fail(_error);
    png_write_end(_png, nullptr);
    Close();
    // Closing flushes the last buffered bytes, so a full disk may show only now. Close has already
    // cleared _file, hence the removal here and not through Fail.
    if (!_error.empty()) {
        std::filesystem::remove(_path);
        return false;
    }
    return true;
}

bool PngWriter::Fail(const std::string& why) {
    _error = why;
    // Noted before Close clears _file. If the file could not be opened, whatever stands at the
    // path is left alone.
    const bool opened = _file != nullptr;
    Close();
    if (opened) std::filesystem::remove(_path);
    return false;
}

void PngWriter::Close() {
    if (_png) png_destroy_write_struct(&_png, _info ? &_info : nullptr);
    _png = nullptr;
    _info = nullptr;
    if (_file) {
        if (std::fclose(_file) != 0 && _error.empty()) _error = std::strerror(errno);
        _file = nullptr;
    }
}

}  // namespace engine
