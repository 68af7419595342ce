// The pictures that print documents place by image number, as plain pixels that the RTF and HTML
// writers can store and the Qt painter can draw: the check-box pictures are built in (checked 32,
// unchecked 33, the numbers the grids' check cells use), and the program may register others.
// With the encoders that write a picture as a bitmap file or a PNG stream.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

inline constexpr int kCheckedPicture = 32;
inline constexpr int kUncheckedPicture = 33;

struct Raster {
    int Width = 0;
    int Height = 0;
    std::vector<uint32_t> Pixels;  // 0xAARRGGBB, row by row from the top
    bool Empty() const { return Width <= 0 || Height <= 0; }
    bool operator==(const Raster&) const = default;
};

// The picture of an image number: a registered one, else the built-in check pictures; an empty
// raster for any other number.
Raster PictureRaster(int number);
void RegisterPicture(int number, Raster raster);
// Back to the built-in pictures alone.
void ClearRegisteredPictures();

// A Windows bitmap file: 24 bits a pixel, rows bottom-up, transparent pixels on white.
std::string EncodeBmp(const Raster& raster);
// A PNG stream (8-bit RGBA, stored without compression).
std::string EncodePng(const Raster& raster);
