// Draws the player's icons and cursor and writes them as .ico/.cur files:
//   fobba.ico  application icon, 32 x 32, 16 colours: a white question mark on blue
//   play.ico   32 x 32, 2 colours: black triangle pointing right, 10 x 10, on RGB(244,244,244)
//   stop.ico   32 x 32, 2 colours: black 10 x 10 square on RGB(234,234,234)
//   hand.cur   32 x 32 monochrome pointing hand, hot spot (6, 0)
// Usage: draw_icons OUTPUT-FOLDER
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

namespace {

constexpr int side = 32;
using Pixels = std::vector<std::vector<int>>;  // [y][x], palette index, y = 0 at the top

struct Rgb { uint8_t r, g, b; };

void put16(std::vector<uint8_t>& out, unsigned v) { out.push_back(v & 0xFF); out.push_back((v >> 8) & 0xFF); }
void put32(std::vector<uint8_t>& out, unsigned v) { put16(out, v & 0xFFFF); put16(out, v >> 16); }

// Packs rows bottom-up at bitsPerPixel, each row padded to 4 bytes.
std::vector<uint8_t> packRows(const Pixels& pixels, int bitsPerPixel) {
  std::vector<uint8_t> out;
  int rowBytes = ((side * bitsPerPixel + 31) / 32) * 4;
  for (int y = side - 1; y >= 0; --y) {
    std::vector<uint8_t> row(rowBytes, 0);
    for (int x = 0; x < side; ++x) {
      int bit = x * bitsPerPixel;
      row[bit / 8] |= pixels[y][x] << (8 - bitsPerPixel - bit % 8);
    }
    out.insert(out.end(), row.begin(), row.end());
  }
  return out;
}

// One image in an icon or cursor file; for a cursor, hotX and hotY go where an
// icon keeps its planes and bit count.
bool writeImageFile(const std::string& path, bool cursor, const Pixels& xorPixels, const Pixels& andMask,
                    const std::vector<Rgb>& palette, int bitsPerPixel, int hotX, int hotY) {
  std::vector<uint8_t> image;
  put32(image, 40);
  put32(image, side);
  put32(image, side * 2);  // XOR and AND bitmaps stacked
  put16(image, 1);
  put16(image, bitsPerPixel);
  put32(image, 0);
  put32(image, 0);
  put32(image, 0);
  put32(image, 0);
  put32(image, static_cast<unsigned>(palette.size()));
  put32(image, 0);
  for (const Rgb& c : palette) { image.push_back(c.b); image.push_back(c.g); image.push_back(c.r); image.push_back(0); }
  std::vector<uint8_t> bits = packRows(xorPixels, bitsPerPixel);
  std::vector<uint8_t> mask = packRows(andMask, 1);
  image.insert(image.end(), bits.begin(), bits.end());
  image.insert(image.end(), mask.begin(), mask.end());

  std::vector<uint8_t> file;
  put16(file, 0);
  put16(file, cursor ? 2 : 1);
  put16(file, 1);
  file.push_back(side);
  file.push_back(side);
  file.push_back(palette.size() >= 256 ? 0 : static_cast<uint8_t>(palette.size()));
  file.push_back(0);
  put16(file, cursor ? hotX : 1);
  put16(file, cursor ? hotY : bitsPerPixel);
  put32(file, static_cast<unsigned>(image.size()));
  put32(file, 22);
  file.insert(file.end(), image.begin(), image.end());

  FILE* f = std::fopen(path.c_str(), "wb");
  if (f == nullptr) return false;
  bool ok = std::fwrite(file.data(), 1, file.size(), f) == file.size();
  return std::fclose(f) == 0 && ok;
}

Pixels blank(int value) { return Pixels(side, std::vector<int>(side, value)); }

// Rows of a shape drawn with '#' (foreground) and '.' (background).
void stamp(Pixels& pixels, int left, int top, const std::vector<std::string>& rows, int value) {
  for (size_t y = 0; y < rows.size(); ++y)
    for (size_t x = 0; x < rows[y].size(); ++x)
      if (rows[y][x] == '#') pixels[top + y][left + x] = value;
}

Pixels playShape() {  // a right-pointing triangle, 10 wide and 10 tall, centred
  Pixels p = blank(1);
  for (int row = 0; row < 10; ++row) {
    int width = row < 5 ? 2 * row + 2 : 2 * (9 - row) + 2;
    for (int x = 0; x < width; ++x) p[11 + row][11 + x] = 0;
  }
  return p;
}

Pixels stopShape() {  // a 10 x 10 square, centred
  Pixels p = blank(1);
  for (int y = 11; y < 21; ++y)
    for (int x = 11; x < 21; ++x) p[y][x] = 0;
  return p;
}

Pixels appShape() {  // 16-colour palette: 0 black, 12 blue, 15 white
  Pixels p = blank(12);
  for (int i = 0; i < side; ++i) { p[0][i] = p[side - 1][i] = p[i][0] = p[i][side - 1] = 0; }
  stamp(p, 11, 8, {
      "..######..",
      ".########.",
      "###....###",
      "###....###",
      ".......###",
      "......###.",
      ".....###..",
      "....###...",
      "....###...",
      "....###...",
      "..........",
      "..........",
      "....###...",
      "....###...",
      "....###...",
  }, 15);
  return p;
}

// The hand: index finger up with its tip at (6, 0); 0 is black, 1 white.
const std::vector<std::string> handRows = {
    ".....##.........",
    "....#..#........",
    "....#..#........",
    "....#..#........",
    "....#..#........",
    "....#..###......",
    "....#..#..###...",
    "....#..#..#..##.",
    ".##.#..#..#..#.#",
    "#..##........#.#",
    "#...#..........#",
    ".#.............#",
    ".#.............#",
    "..#............#",
    "..#...........#.",
    "...#..........#.",
    "...#.........#..",
    "....#........#..",
    "....##########..",
};

void drawHand(Pixels& xorPixels, Pixels& andMask) {
  xorPixels = blank(0);
  andMask = blank(1);  // transparent everywhere but the hand
  for (size_t y = 0; y < handRows.size(); ++y) {
    const std::string& row = handRows[y];
    size_t first = row.find('#');
    size_t last = row.rfind('#');
    if (first == std::string::npos) continue;
    for (size_t x = first; x <= last; ++x) {
      andMask[y][x + 1] = 0;
      xorPixels[y][x + 1] = row[x] == '#' ? 0 : 1;
    }
  }
}

std::vector<Rgb> standard16() {
  return {{0, 0, 0}, {128, 0, 0}, {0, 128, 0}, {128, 128, 0}, {0, 0, 128}, {128, 0, 128},
          {0, 128, 128}, {192, 192, 192}, {128, 128, 128}, {255, 0, 0}, {0, 255, 0},
          {255, 255, 0}, {0, 0, 255}, {255, 0, 255}, {0, 255, 255}, {255, 255, 255}};
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: draw_icons OUTPUT-FOLDER\n");
    return 2;
  }
  std::string dir = argv[1];
  Pixels opaque = blank(0);
  Pixels handXor, handAnd;
  drawHand(handXor, handAnd);
  bool ok = writeImageFile(dir + "/fobba.ico", false, appShape(), opaque, standard16(), 4, 0, 0) &&
            writeImageFile(dir + "/play.ico", false, playShape(), opaque, {{0, 0, 0}, {244, 244, 244}}, 1, 0, 0) &&
            writeImageFile(dir + "/stop.ico", false, stopShape(), opaque, {{0, 0, 0}, {234, 234, 234}}, 1, 0, 0) &&
            writeImageFile(dir + "/hand.cur", true, handXor, handAnd, {{0, 0, 0}, {255, 255, 255}}, 1, 6, 0);
  if (!ok) std::fprintf(stderr, "draw_icons: cannot write into %s\n", dir.c_str());
  return ok ? 0 : 1;
}
