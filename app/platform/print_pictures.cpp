/*
 * Looks up pictures by number and turns their pixels into BMP or PNG bytes held in a string. A
 * lookup tries the map of registered rasters first and draws a check box only when the number
 * isn't there. The encoders build on the small byte writers above them: BMP fields go out low byte
 * first, PNG fields high byte first. The map is the only state that changes, and it has no lock.
 */
#include "platform/print_pictures.h"

#include <array>
#include <cmath>
#include <map>

namespace {

constexpr uint32_t kWhite = 0xFFFFFFFFu;
constexpr uint32_t kFrame = 0xFF404040u;
constexpr uint32_t kMark = 0xFF000000u;
constexpr uint32_t kClear = 0x00000000u;

// Built on the first call, so a registration made during static initialisation still finds a live
// map.
std::map<int, Raster>& Registered() {
    static std::map<int, Raster> pictures;
    return pictures;
}

// A 16 by 16 check box: a white box in a dark frame, with a check mark when checked.
Raster CheckBox(bool checked) {
    Raster r{16, 16, std::vector<uint32_t>(256, kClear)};
    const auto set = [&](int x, int y, uint32_t colour) {
        if (x >= 0 && x < 16 && y >= 0 && y < 16) r.Pixels[static_cast<size_t>(y * 16 + x)] = colour;
    };
    for (int y = 2; y <= 13; ++y)
        for (int x = 2; x <= 13; ++x) set(x, y, y == 2 || y == 13 || x == 2 || x == 13 ? kFrame : kWhite);
    if (checked) {
        // Takes 41 samples, more than either stroke has pixels, so the line has no gaps. Each
        // sample also marks the pixel below, making the stroke two pixels thick.
        const auto stroke = [&](double x1, double y1, double x2, double y2) {
            for (int i = 0; i <= 40; ++i) {
                const double t = i / 40.0;
                const int x = static_cast<int>(std::lround(x1 + (x2 - x1) * t));
                const int y = static_cast<int>(std::lround(y1 + (y2 - y1) * t));
                set(x, y, kMark);
                set(x, y + 1, kMark);
            }
        };
        stroke(4, 7, 6, 9);
        stroke(6, 9, 11, 4);
    }
    return r;
}

void Put16(std::string& out, uint32_t v) {
    out += static_cast<char>(v & 0xFF);
    out += static_cast<char>((v >> 8) & 0xFF);
}

void Put32(std::string& out, uint32_t v) {
    Put16(out, v & 0xFFFF);
    Put16(out, v >> 16);
}

void Put32BigEndian(std::string& out, uint32_t v) {
    for (int shift = 24; shift >= 0; shift -= 8) out += static_cast<char>((v >> shift) & 0xFF);
}

// The table holds the CRC of each byte value, worked out bit by bit once; after that each data
// byte costs one lookup.
uint32_t Crc32(const std::string& data) {
    static const std::array<uint32_t, 256> table = [] {
        std::array<uint32_t, 256> t{};
        for (uint32_t n = 0; n < 256; ++n) {
            uint32_t c = n;
            for (int k = 0; k < 8; ++k) c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
            t[n] = c;
        }
        return t;
    }();
    uint32_t c = 0xFFFFFFFFu;
    for (unsigned char ch : data) c = table[(c ^ ch) & 0xFF] ^ (c >> 8);
    return c ^ 0xFFFFFFFFu;
}

uint32_t Adler32(const std::string& data) {
    uint32_t a = 1, b = 0;
    // Unsigned, because a plain char may be negative from 0x80 up and would spoil the sums.
    for (unsigned char ch : data) {
        a = (a + ch) % 65521;
        b = (b + a) % 65521;
    }
    return (b << 16) | a;
}

// The length counts the data alone, while the CRC covers the type and the data but not the length.
void Chunk(std::string& out, const char* type, const std::string& data) {
    Put32BigEndian(out, static_cast<uint32_t>(data.size()));
    const std::string typed = std::string(type) + data;
    out += typed;
    Put32BigEndian(out, Crc32(typed));
}

}  // namespace

// Returns a copy, so a later registration or clearing doesn't touch a raster already handed out.
Raster PictureRaster(int number) {
    const auto& registered = Registered();
    if (auto it = registered.find(number); it != registered.end()) return it->second;
    if (number == kCheckedPicture) return CheckBox(true);
    if (number == kUncheckedPicture) return CheckBox(false);
    return {};
}

void RegisterPicture(int number, Raster raster) {
    Registered()[number] = std::move(raster);
}

void ClearRegisteredPictures() {
    Registered().clear();
}

// Pixels must hold at least Width * Height entries. A negative size counts as 0 and leaves only
// the headers.
std::string EncodeBmp(const Raster& raster) {
    const int width = std::max(raster.Width, 0);
    const int height = std::max(raster.Height, 0);
    // Rows are padded to a multiple of four bytes: 3 pixels take 9 bytes and are stored as 12.
    const uint32_t rowBytes = static_cast<uint32_t>((width * 3 + 3) / 4 * 4);
    const uint32_t imageBytes = rowBytes * static_cast<uint32_t>(height);
    std::string out;
    out += "BM";
    Put32(out, 54 + imageBytes);
    Put32(out, 0);
    Put32(out, 54);
    Put32(out, 40);
    Put32(out, static_cast<uint32_t>(width));
    Put32(out, static_cast<uint32_t>(height));
    Put16(out, 1);
    Put16(out, 24);
    Put32(out, 0);
    Put32(out, imageBytes);
    Put32(out, 3780);  // 96 per inch
    Put32(out, 3780);
    Put32(out, 0);
    Put32(out, 0);
    for (int y = height - 1; y >= 0; --y) {
        for (int x = 0; x < width; ++x) {
            const uint32_t p = raster.Pixels[static_cast<size_t>(y * width + x)];
            const uint32_t alpha = p >> 24;
            // Blends the channel over white, as 24-bit pixels carry no alpha: black at alpha 128
            // becomes 127, and alpha 0 gives 255.
            const auto channel = [&](int shift) {
                const uint32_t c = (p >> shift) & 0xFF;
                return static_cast<char>((c * alpha + 255 * (255 - alpha)) / 255);
            };
            // Blue, green, red is the order a bitmap stores.
            out += channel(0);
            out += channel(8);
            out += channel(16);
        }
        out.append(rowBytes - static_cast<uint32_t>(width * 3), '\0');
    }
    return out;
}

std::string EncodePng(const Raster& raster) {
    const int width = std::max(raster.Width, 0);
    const int height = std::max(raster.Height, 0);
    std::string out = "\x89PNG\r\n\x1a\n";
    std::string header;
    Put32BigEndian(header, static_cast<uint32_t>(width));
    Put32BigEndian(header, static_cast<uint32_t>(height));
    header += '\x08';  // bit depth
    header += '\x06';  // RGBA
    header += std::string(3, '\0');
    Chunk(out, "IHDR", header);

    std::string pixels;
    for (int y = 0; y < height; ++y) {
        pixels += '\0';  // no filter
        for (int x = 0; x < width; ++x) {
            const uint32_t p = raster.Pixels[static_cast<size_t>(y * width + x)];
            pixels += static_cast<char>((p >> 16) & 0xFF);
            pixels += static_cast<char>((p >> 8) & 0xFF);
            pixels += static_cast<char>(p & 0xFF);
            pixels += static_cast<char>(p >> 24);
        }
    }
    // A zlib stream of stored blocks.
    std::string zlib = "\x78\x01";
    size_t done = 0;
    // A stored block's length has 16 bits, so 160200 bytes go out as 65535, 65535 and 29130. The
    // loop runs at least once, so empty data still gets its final block.
    do {
        const size_t n = std::min<size_t>(65535, pixels.size() - done);
        const bool last = done + n == pixels.size();
        zlib += static_cast<char>(last ? 1 : 0);
        Put16(zlib, static_cast<uint32_t>(n));
        // The complement of the length must follow it, or a decoder rejects the block.
        Put16(zlib, static_cast<uint32_t>(~n & 0xFFFF));
        zlib.append(pixels, done, n);
        done += n;
    } while (done < pixels.size());
    // Taken over the uncompressed bytes, without the block headers.
    Put32BigEndian(zlib, Adler32(pixels));
    Chunk(out, "IDAT", zlib);
    Chunk(out, "IEND", "");
    return out;
}
