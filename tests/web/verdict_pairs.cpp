// Writes pairs of expected and typed answers with their native verdicts, one
// pair a line: expected, typed, then the verdict under each combination of a
// quiz's judging options (judgingOptionsFromBits, 0 to 15), as hex bytes
// separated by spaces.
// same_verdicts.py judges the same pairs in the WebAssembly module and
// requires the same verdicts. The pairs: the verdict table, then seeded random
// pairs with accents, spaces, edits, anagrams, containment and long texts.
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <random>
#include <string>

#include "judging/answer_verdict.h"

namespace {

void printHex(const std::string& bytes) {
  if (bytes.empty()) std::fputs("-", stdout);
  for (unsigned char c : bytes) std::printf("%02x", c);
}

void emit(const std::string& expected, const std::string& typed) {
  const std::string e = expected.substr(0, 259), t = typed.substr(0, 259);
  printHex(e);
  std::fputc(' ', stdout);
  printHex(t);
  std::fputc(' ', stdout);
  for (int bits = 0; bits < 1 << judgingOptionBitCount; ++bits) {
    printHex(verdictFor(e.c_str(), t.c_str(), judgingOptionsFromBits(bits)));
    std::fputc(bits + 1 < 1 << judgingOptionBitCount ? ' ' : '\n', stdout);
  }
}

const char* const table[][2] = {
    {"Paris", "  paris  "}, {"Paris", "   "}, {"Paris", ""}, {"Paris", "Prais"}, {"Paris", "Sirap"},
    {"Paris", "Pari"}, {"Paris", "Pa ris"}, {"Paris", "Par"}, {"Paris", "Parisien"}, {"Paris", "xyParis"},
    {"Paris ", "Paris"}, {"caf\xE9", "CAF\xC9"}, {"Constantinople", "Constantin"}, {"Constantinople", "Constan"},
    {"abcdefghij", "abcdefg"}, {"abcdefghi", "abcdef"}, {"abcdefghijklmnop", "abcdefghijklmxyz"},
    {"abcdefghijklmno", "abcdefghijklxyz"}, {"abac", "ababacxy"}, {"abac", "xyabac"}, {"le chat", "chat le"},
    {"", "a"}, {"Paris", "paris\t"}, {"ATH\xC8NES", "ath\xE8nes"}, {"\xC9T\xC9", "\xE9t\xE9"},
    {"\x8CIL", "oeil"}, {"GEN\xC8VE", "geneve"}, {"BESAN\xC7ON", "Besancon"}, {"L'\xC9" "COLE", "l\x92\xE9" "cole"},
    {"LOIRE\x1FLA LOIRE", "la Loire"}, {"ROME\x1FORMEAU", "orme"}, {"\x1FPARIS\x1F", "a"},
    {"\x9C\x9C\x9C\x9C\x9C\x9C\x9C", "oeoeoeoeoe"},
};

// Letters of French answers and a few more bytes of the code page.
const std::string alphabet = std::string("abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ   '-") +
                             "\xE0\xE2\xE7\xE8\xE9\xEA\xEB\xEE\xEF\xF4\xF9\xFB\xFC\xC0\xC7\xC8\xC9\xCA\x8C\x9C\xA0\x80\x92?"
                             "\x91\xE6\xC6\xFF\xDF\x1F";

std::string randomText(std::mt19937& random, size_t length) {
  std::string text;
  for (size_t i = 0; i < length; ++i) text += alphabet[random() % alphabet.size()];
  return text;
}

std::string typedFrom(std::mt19937& random, const std::string& expected) {
  std::string typed = expected;
  switch (random() % 9) {
    case 0:  // case, accented capitals included, and outer spaces
      for (char& c : typed) {
        unsigned char u = static_cast<unsigned char>(c);
        if (((u >= 'A' && u <= 'Z') || (u >= 0xC0 && u <= 0xDE && u != 0xD7)) && random() % 2) c = static_cast<char>(u + 32);
        else if (u >= 0xE0 && u <= 0xFE && u != 0xF7 && random() % 2) c = static_cast<char>(u - 32);
      }
      return std::string(random() % 3, ' ') + typed + std::string(random() % 3, ' ');
    case 1:
    case 2: {  // one to three edits
      int edits = 1 + static_cast<int>(random() % 3);
      for (int i = 0; i < edits; ++i) {
        size_t at = typed.empty() ? 0 : random() % (typed.size() + 1);
        char c = alphabet[random() % alphabet.size()];
        switch (random() % 3) {
          case 0: typed.insert(typed.begin() + static_cast<long>(at), c); break;
          case 1: if (at < typed.size()) typed.erase(at, 1); break;
          default: if (at < typed.size()) typed[at] = c; break;
        }
      }
      return typed;
    }
    case 3: std::shuffle(typed.begin(), typed.end(), random); return typed;  // anagram
    case 4: {  // a piece of it
      size_t from = typed.empty() ? 0 : random() % typed.size();
      return typed.substr(from, typed.empty() ? 0 : random() % (typed.size() - from + 1));
    }
    case 5: return randomText(random, random() % 4) + typed + randomText(random, random() % 6);  // inside more
    case 6: return randomText(random, random() % 30);
    case 7: return typed + typed;
    default: return "";
  }
}

}  // namespace

int main(int argc, char** argv) {
  const int count = argc > 1 ? std::atoi(argv[1]) : 4000;
  for (const auto& pair : table) emit(pair[0], pair[1]);
  emit(std::string(259, 'a'), std::string(259, 'a'));
  emit(std::string(259, 'a'), std::string(258, 'a') + "b");
  emit(std::string(259, '\xE9'), std::string(300, '\xE9'));
  emit(std::string(259, '\x9C'), std::string(259, '\x9C'));
  emit(std::string(130, '\x9C') + "\x1F" + std::string(128, 'e'), std::string(258, 'e'));
  std::mt19937 random(24);
  for (int i = 0; i < count; ++i) {
    size_t length = random() % 8 == 0 ? 100 + random() % 200 : 1 + random() % 20;
    std::string expected = randomText(random, length);
    emit(expected, typedFrom(random, expected));
  }
  return 0;
}
