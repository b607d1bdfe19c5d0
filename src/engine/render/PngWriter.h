#pragma once
// Writes an 8-bit RGBA PNG file a row at a time (libpng), so that saving a frame needs no copy
// of the whole of it, nor of its compressed form: a screenshot costs a strip of rows.
#include <cstdint>
#include <cstdio>
#include <string>

struct png_struct_def;
struct png_info_def;

namespace engine {

class PngWriter {
public:
    PngWriter() = default;
    ~PngWriter();  // a file left unfinished is removed
    PngWriter(const PngWriter&) = delete;
    PngWriter& operator=(const PngWriter&) = delete;

    // Creates the folder and starts the file; false when it cannot (see error()).
    bool Open(const std::string& path, int width, int height);
    // The next row, top first: width×4 bytes.
    bool WriteRow(const uint8_t* rgba);
    // Ends the file. False when any step failed or rows are missing; the file is then removed.
    bool Finish();
    const std::string& error() const { return _error; }

private:
    static void OnError(png_struct_def* png, const char* message);
    bool Fail(const std::string& why);
    void Close();

    std::string _path;
    std::string _error;
    std::FILE* _file = nullptr;
    png_struct_def* _png = nullptr;
    png_info_def* _info = nullptr;
    int _width = 0;
    int _height = 0;
    int _rows = 0;
};

}  // namespace engine
