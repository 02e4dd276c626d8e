// Draws the player's icons and cursor and writes them as .ico/.cur files:
//   fobba.ico  application icon at 16, 32 and 48 pixels, 32-bit colour with
//              alpha: a white question mark on a blue rounded square
//   play.ico   32 x 32, 2 colours: black triangle pointing right, 10 x 10, on RGB(244,244,244)
//   stop.ico   32 x 32, 2 colours: black 10 x 10 square on RGB(234,234,234)
//   hand.cur   32 x 32 monochrome pointing hand, hot spot (6, 0)
// Usage: draw_icons OUTPUT-FOLDER
#include <algorithm>
#include <cmath>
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

// The application icon is drawn from shapes in a unit square (y down), each
// pixel sampled on a grid so that edges are smooth at every size.
constexpr int appIconSizes[] = {16, 32, 48};
constexpr int samplesPerSide = 4;
constexpr Rgb appBlue = {24, 90, 176};
constexpr Rgb appBorder = {12, 52, 112};
constexpr Rgb appMark = {255, 255, 255};

struct Rgba { double r, g, b, a; };

bool inRoundedSquare(double x, double y, double inset, double radius) {
  double left = inset + radius, right = 1 - inset - radius;
  double dx = std::max({left - x, 0.0, x - right});
  double dy = std::max({left - y, 0.0, y - right});
  if (x < inset || x > 1 - inset || y < inset || y > 1 - inset) return false;
  return dx * dx + dy * dy <= radius * radius;
}

// The question mark: a hook (a ring open at its lower left), a stem and a dot.
bool inQuestionMark(double x, double y) {
  const double pi = 3.14159265358979;
  const double cx = 0.5, cy = 0.37, outer = 0.21, inner = 0.10, stroke = 0.11;
  double dx = x - cx, dy = y - cy;
  double distance = std::sqrt(dx * dx + dy * dy);
  double angle = std::atan2(dy, dx);  // 0 to the right, pi / 2 straight down
  bool hook = distance >= inner && distance <= outer && !(angle > pi / 2 && angle < pi);
  bool stem = std::fabs(x - cx) <= stroke / 2 && y >= cy + inner && y <= 0.67;
  double ddx = x - cx, ddy = y - 0.80;
  bool dot = ddx * ddx + ddy * ddy <= 0.075 * 0.075;
  return hook || stem || dot;
}

Rgba appSample(double x, double y) {
  if (!inRoundedSquare(x, y, 0.02, 0.2)) return {0, 0, 0, 0};
  Rgb c = inQuestionMark(x, y) ? appMark : inRoundedSquare(x, y, 0.07, 0.16) ? appBlue : appBorder;
  return {c.r / 255.0, c.g / 255.0, c.b / 255.0, 1};
}

// One 32-bit image of the icon: BGRA rows bottom-up, then its AND mask.
std::vector<uint8_t> drawAppImage(int size) {
  std::vector<uint8_t> image;
  put32(image, 40);
  put32(image, size);
  put32(image, size * 2);  // XOR and AND bitmaps stacked
  put16(image, 1);
  put16(image, 32);
  for (int i = 0; i < 6; ++i) put32(image, 0);
  Pixels transparent(size, std::vector<int>(size, 0));
  for (int y = size - 1; y >= 0; --y) {
    for (int x = 0; x < size; ++x) {
      Rgba sum = {0, 0, 0, 0};
      for (int sy = 0; sy < samplesPerSide; ++sy)
        for (int sx = 0; sx < samplesPerSide; ++sx) {
          Rgba s = appSample((x + (sx + 0.5) / samplesPerSide) / size, (y + (sy + 0.5) / samplesPerSide) / size);
          sum = {sum.r + s.r * s.a, sum.g + s.g * s.a, sum.b + s.b * s.a, sum.a + s.a};
        }
      double alpha = sum.a / (samplesPerSide * samplesPerSide);
      auto channel = [&](double premultiplied) {
        return static_cast<uint8_t>(sum.a == 0 ? 0 : std::lround(255 * premultiplied / sum.a));
      };
      image.push_back(channel(sum.b));
      image.push_back(channel(sum.g));
      image.push_back(channel(sum.r));
      image.push_back(static_cast<uint8_t>(std::lround(255 * alpha)));
      transparent[y][x] = alpha == 0 ? 1 : 0;
    }
  }
  int maskRowBytes = ((size + 31) / 32) * 4;
  for (int y = size - 1; y >= 0; --y) {
    std::vector<uint8_t> row(maskRowBytes, 0);
    for (int x = 0; x < size; ++x) row[x / 8] |= transparent[y][x] << (7 - x % 8);
    image.insert(image.end(), row.begin(), row.end());
  }
  return image;
}

bool writeAppIcon(const std::string& path) {
  std::vector<std::vector<uint8_t>> images;
  for (int size : appIconSizes) images.push_back(drawAppImage(size));
  std::vector<uint8_t> file;
  put16(file, 0);
  put16(file, 1);
  put16(file, static_cast<unsigned>(images.size()));
  unsigned offset = 6 + 16 * static_cast<unsigned>(images.size());
  for (size_t i = 0; i < images.size(); ++i) {
    file.push_back(static_cast<uint8_t>(appIconSizes[i]));
    file.push_back(static_cast<uint8_t>(appIconSizes[i]));
    file.push_back(0);  // no palette
    file.push_back(0);
    put16(file, 1);
    put16(file, 32);
    put32(file, static_cast<unsigned>(images[i].size()));
    put32(file, offset);
    offset += static_cast<unsigned>(images[i].size());
  }
  for (const std::vector<uint8_t>& image : images) file.insert(file.end(), image.begin(), image.end());
  FILE* f = std::fopen(path.c_str(), "wb");
  if (f == nullptr) return false;
  bool ok = std::fwrite(file.data(), 1, file.size(), f) == file.size();
  return std::fclose(f) == 0 && ok;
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
  bool ok = writeAppIcon(dir + "/fobba.ico") &&
            writeImageFile(dir + "/play.ico", false, playShape(), opaque, {{0, 0, 0}, {244, 244, 244}}, 1, 0, 0) &&
            writeImageFile(dir + "/stop.ico", false, stopShape(), opaque, {{0, 0, 0}, {234, 234, 234}}, 1, 0, 0) &&
            writeImageFile(dir + "/hand.cur", true, handXor, handAnd, {{0, 0, 0}, {255, 255, 255}}, 1, 6, 0);
  if (!ok) std::fprintf(stderr, "draw_icons: cannot write into %s\n", dir.c_str());
  return ok ? 0 : 1;
}
