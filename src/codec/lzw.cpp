#include "codec/lzw.h"

#include <new>

void (*lzwOutputAllocationFailed)() = nullptr;

namespace {

constexpr uint32_t endCode = 256;
constexpr uint32_t widenCode = 257;
constexpr uint32_t resetCode = 258;
constexpr uint32_t firstEntryCode = 259;
constexpr uint32_t dictionarySize = 4096;
constexpr int startWidth = 9;
constexpr int maxWidth = 32;

void reportOutputAllocationFailure() {
  if (lzwOutputAllocationFailed != nullptr) lzwOutputAllocationFailed();
}

// ---------------------------------------------------------------------------
// Decoding

// Takes codes most significant bit first. heldByte keeps the unread bits of the
// last byte taken at its most significant end, held counts them (0-7).
struct BitReader {
  const uint8_t* input;
  int32_t length;
  int32_t position;
  uint8_t heldByte;
  int held;
};

bool takeByte(BitReader& reader, uint8_t& byte) {
  if (reader.position >= reader.length) return false;
  byte = reader.input[reader.position++];
  return true;
}

// width is 9 to 32, so value never needs more than 32 bits.
bool readCode(BitReader& reader, int width, uint32_t& code) {
  uint32_t value = static_cast<uint32_t>(reader.heldByte >> (8 - reader.held));
  int need = width - reader.held;
  reader.heldByte = 0;
  reader.held = 0;
  uint8_t byte = 0;
  while (need >= 8) {
    if (!takeByte(reader, byte)) return false;
    value = (value << 8) | byte;
    need -= 8;
  }
  if (need > 0) {
    if (!takeByte(reader, byte)) return false;
    value = (value << need) | static_cast<uint32_t>(byte >> (8 - need));
    reader.heldByte = static_cast<uint8_t>(byte << need);
    reader.held = 8 - need;
  }
  code = value;
  return true;
}

// A dictionary string of the decoder. Every string of two bytes or more is a
// copy of output already written: an entry is w followed by the first byte of
// the next string, and the decoder writes w at the entry's start at once and
// that next string right after it. So an entry is a position and a length in
// the output, which also stays right for the w kept across a reset. A single
// byte may not be in the output yet; it has start -1 and is its first byte.
struct DecodedString {
  int32_t start;
  int32_t length;
  uint8_t first;
};

struct DecoderState {
  DecodedString entries[dictionarySize];
  BitReader reader;
  uint8_t* output;
  int32_t written;
  uint32_t nextFreeCode;
  int width;
  DecodedString current;  // w
};

void setUpDecoder(DecoderState& state, const uint8_t* packed, int32_t packedLength) {
  for (uint32_t byte = 0; byte < 256; ++byte) {
    state.entries[byte] = DecodedString{-1, 1, static_cast<uint8_t>(byte)};
  }
  bool hasInput = packed != nullptr && packedLength > 0;
  state.reader = BitReader{packed, hasInput ? packedLength : 0, 0, 0, 0};
  state.output = nullptr;
  state.written = 0;
  state.nextFreeCode = firstEntryCode;
  state.width = startWidth;
  state.current = state.entries[0];
}

// Appends a whole string or nothing.
bool appendString(DecoderState& state, const DecodedString& string) {
  if (string.length > lzwDecodeBufferSize - state.written) return false;
  uint8_t* target = state.output + state.written;
  if (string.start < 0) {
    target[0] = string.first;
  } else {
    // A string made from w and its own first byte ends on the first byte this
    // copy writes, so the copy has to run forward one byte at a time.
    const uint8_t* source = state.output + string.start;
    for (int32_t i = 0; i < string.length; ++i) target[i] = source[i];
  }
  state.written += string.length;
  return true;
}

// `lzwDecode` from the first code to the end code or the first failure.
int32_t decodeCodes(DecoderState& state) {
  uint32_t code = 0;
  if (!readCode(state.reader, state.width, code)) return lzwEmptyInput;
  state.current = state.entries[code & 0xFF];
  for (;;) {
    if (state.width > maxWidth) return lzwMalformedStream;
    if (!readCode(state.reader, state.width, code)) return lzwMalformedStream;
    if (code == endCode) return appendString(state, state.current) ? lzwSuccess : lzwOutputFull;
    if (code == resetCode) {
      state.nextFreeCode = firstEntryCode;
      state.width = startWidth;
      continue;
    }
    if (code == widenCode) {
      ++state.width;
      continue;
    }
    if (code > state.nextFreeCode) return lzwMalformedStream;
    if (state.nextFreeCode >= dictionarySize) return lzwMalformedStream;
    // The new entry's last byte is the first byte of entry code, which the next
    // append writes; for code == nextFreeCode that is w's own first byte.
    state.entries[state.nextFreeCode++] =
        DecodedString{state.written, state.current.length + 1, state.current.first};
    if (!appendString(state, state.current)) return lzwOutputFull;
    state.current = state.entries[code];
  }
}

// ---------------------------------------------------------------------------
// Encoding

// Packs codes most significant bit first. acc holds the partial byte, held the
// number of its bits already used, counted from its most significant end.
struct BitWriter {
  uint8_t* output;
  int32_t written;
  uint8_t acc;
  int held;
};

bool emitByte(BitWriter& writer, uint32_t byte) {
  if (writer.written >= lzwEncodeBufferSize) return false;
  writer.output[writer.written++] = static_cast<uint8_t>(byte);
  return true;
}

// Writes the low width bits of value; value is below 2^width.
int32_t writeCode(BitWriter& writer, uint32_t value, int width) {
  if (width > maxWidth) return lzwWriteFailed;
  int spill = width + writer.held - 8;
  if (spill < 0) {
    writer.acc = static_cast<uint8_t>(writer.acc | (value << -spill));
    writer.held += width;
    return lzwSuccess;
  }
  if (!emitByte(writer, writer.acc | (value >> spill))) return lzwOutputFull;
  while (spill >= 8) {
    if (!emitByte(writer, value >> (spill - 8))) return lzwOutputFull;
    spill -= 8;
  }
  writer.acc = static_cast<uint8_t>(value << (8 - spill));
  writer.held = spill;
  return lzwSuccess;
}

int32_t finishStream(BitWriter& writer) {
  if (writer.held == 0) return lzwSuccess;
  return emitByte(writer, writer.acc) ? lzwSuccess : lzwOutputFull;
}

// The encoder finds a candidate (w followed by one byte) by the code of w and
// the byte. Entries are unique strings, so this finds the same entry as a
// search of all entries of the candidate's length would. Twice as many slots
// as entries keep the probe runs short.
constexpr uint32_t slotCount = 2 * dictionarySize;
constexpr uint32_t emptyKey = 0xFFFFFFFFu;
constexpr uint32_t noEntry = 0;  // no entry has code 0; single bytes are never filed

struct Slot {
  uint32_t key;
  uint32_t code;
};

// After a reset the candidate that filled the old dictionary comes back as
// entry 259, but its w, a string of the old dictionary, is not in the new one.
// Entry 259 can only be found once that w has been built again, so the encoder
// follows w's prefixes as they come back and files entry 259 then.
struct ReturningPrefix {
  bool pending;
  int32_t start;      // w's bytes are input[start .. start + length)
  int32_t length;
  int32_t built;      // leading bytes of w that are a string of the dictionary
  uint32_t builtCode;
  uint8_t lastByte;   // the byte that follows w in entry 259
};

struct EncoderState {
  Slot slots[slotCount];
  BitWriter writer;
  uint32_t nextFreeCode;
  int width;
  ReturningPrefix returning;
};

uint32_t keyOf(uint32_t prefixCode, uint8_t byte) {
  return (prefixCode << 8) | byte;
}

uint32_t firstSlotOf(uint32_t key) {
  return (key * 2654435761u) >> 19;  // the top 13 bits: 0 .. slotCount - 1
}

void clearSlots(EncoderState& state) {
  for (Slot& slot : state.slots) slot = Slot{emptyKey, noEntry};
}

uint32_t findEntry(const EncoderState& state, uint32_t prefixCode, uint8_t byte) {
  uint32_t key = keyOf(prefixCode, byte);
  for (uint32_t slot = firstSlotOf(key);; slot = (slot + 1) % slotCount) {
    if (state.slots[slot].key == key) return state.slots[slot].code;
    if (state.slots[slot].key == emptyKey) return noEntry;
  }
}

void fileEntry(EncoderState& state, uint32_t prefixCode, uint8_t byte, uint32_t code) {
  uint32_t key = keyOf(prefixCode, byte);
  uint32_t slot = firstSlotOf(key);
  while (state.slots[slot].key != emptyKey) slot = (slot + 1) % slotCount;
  state.slots[slot] = Slot{key, code};
}

void followReturningPrefix(EncoderState& state, uint32_t prefixCode, uint8_t byte, uint32_t code,
                           const uint8_t* input) {
  ReturningPrefix& returning = state.returning;
  if (!returning.pending || prefixCode != returning.builtCode) return;
  if (byte != input[returning.start + returning.built]) return;
  returning.builtCode = code;
  if (++returning.built < returning.length) return;
  fileEntry(state, code, returning.lastByte, firstEntryCode);
  returning.pending = false;
}

// Creates the candidate w + byte as the entry at the next free code.
void createEntry(EncoderState& state, uint32_t prefixCode, uint8_t byte, const uint8_t* input) {
  uint32_t code = state.nextFreeCode++;
  fileEntry(state, prefixCode, byte, code);
  followReturningPrefix(state, prefixCode, byte, code, input);
}

// Widens lazily, then writes the code.
int32_t writeWidened(EncoderState& state, uint32_t code) {
  for (uint32_t high = code >> state.width; high != 0; high >>= 1) {
    int32_t result = writeCode(state.writer, widenCode, state.width);
    if (result != lzwSuccess) return result;
    ++state.width;
  }
  return writeCode(state.writer, code, state.width);
}

// The string w: its code and where its bytes lie in the input.
struct InputString {
  uint32_t code;
  int32_t start;
  int32_t length;
};

// Called once the candidate w + byte has filled the dictionary and w is
// written: empties the dictionary and creates that candidate again as 259.
int32_t resetDictionary(EncoderState& state, const InputString& w, uint8_t byte, const uint8_t* input) {
  int32_t result = writeCode(state.writer, resetCode, state.width);
  if (result != lzwSuccess) return result;
  clearSlots(state);
  state.nextFreeCode = firstEntryCode + 1;
  state.width = startWidth;
  state.returning = ReturningPrefix{false, w.start, w.length, 1, input[w.start], byte};
  if (w.length == 1) {
    fileEntry(state, w.code, byte, firstEntryCode);
  } else {
    state.returning.pending = true;
  }
  return lzwSuccess;
}

// `lzwEncode` from the first input byte to the end code.
int32_t encodeBytes(EncoderState& state, const uint8_t* input, int32_t length) {
  InputString w{input[0], 0, 1};
  for (int32_t position = 1; position < length; ++position) {
    uint8_t byte = input[position];
    uint32_t found = findEntry(state, w.code, byte);
    if (found != noEntry) {
      w.code = found;
      ++w.length;
      continue;
    }
    createEntry(state, w.code, byte, input);
    int32_t result = writeWidened(state, w.code);
    if (result != lzwSuccess) return result;
    if (state.nextFreeCode == dictionarySize) {
      result = resetDictionary(state, w, byte, input);
      if (result != lzwSuccess) return result;
    }
    w = InputString{byte, position, 1};
  }
  int32_t result = writeWidened(state, w.code);
  if (result == lzwSuccess) result = writeCode(state.writer, endCode, state.width);
  if (result == lzwSuccess) result = finishStream(state.writer);
  return result;
}

}  // namespace

int32_t lzwDecode(const uint8_t* packed, int32_t packedLength, uint8_t** output, int32_t* decodedLength) {
  *output = nullptr;
  if (decodedLength != nullptr) *decodedLength = 0;
  DecoderState* state = new (std::nothrow) DecoderState;
  if (state == nullptr) return lzwOutOfMemory;
  setUpDecoder(*state, packed, packedLength);
  state->output = new (std::nothrow) uint8_t[lzwDecodeBufferSize];
  if (state->output == nullptr) {
    reportOutputAllocationFailure();
    delete state;
    return lzwOutOfMemory;
  }
  int32_t result = decodeCodes(*state);
  *output = state->output;
  if (decodedLength != nullptr) *decodedLength = state->written;
  delete state;
  return result;
}

int32_t lzwEncode(const uint8_t* data, int32_t dataLength, uint8_t** output, int32_t* streamLength) {
  *output = nullptr;
  if (streamLength != nullptr) *streamLength = 0;
  uint8_t* buffer = new (std::nothrow) uint8_t[lzwEncodeBufferSize];
  if (buffer == nullptr) {
    reportOutputAllocationFailure();
    return lzwOutOfMemory;
  }
  EncoderState* state = new (std::nothrow) EncoderState;
  if (state == nullptr) {
    delete[] buffer;
    return lzwOutOfMemory;
  }
  clearSlots(*state);
  state->writer = BitWriter{buffer, 0, 0, 0};
  state->nextFreeCode = firstEntryCode;
  state->width = startWidth;
  state->returning = ReturningPrefix{false, 0, 0, 0, 0, 0};
  bool hasInput = data != nullptr && dataLength > 0;
  int32_t result = hasInput ? encodeBytes(*state, data, dataLength) : lzwEmptyInput;
  *output = buffer;
  if (streamLength != nullptr) *streamLength = state->writer.written;
  delete state;
  return result;
}

void lzwRelease(uint8_t* buffer) {
  delete[] buffer;
}
