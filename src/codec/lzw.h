// The LZW code stream of the packed quiz resources (`PATCH` 104 and 105).
//
// Codes start 9 bits wide and are packed most significant bit first. 0-255 are
// literal bytes, 256 ends the stream, 257 makes every following code one bit
// wider, 258 returns the dictionary to its initial contents and the width to 9,
// and 259-4095 name dictionary strings in the order of their creation. The
// encoder widens only just before a code that does not fit, and resets as soon
// as its next free code reaches 4096. The stream has no header; it ends at its
// end code, and the last byte is filled with zero bits.
#pragma once

#include <cstdint>

constexpr int32_t lzwSuccess = 0;
// A working buffer or the output buffer could not be allocated.
constexpr int32_t lzwOutOfMemory = -4;
// The input is empty, or (decoding) it ends before its first code is complete.
constexpr int32_t lzwEmptyInput = -5;
// The encoder was asked to write a code wider than 32 bits.
constexpr int32_t lzwWriteFailed = -6;
// The stream names a code above the next free code, widens past 32 bits, names
// a dictionary entry beyond 4095 without a reset, or ends before its end code.
constexpr int32_t lzwMalformedStream = -7;
// The decoded bytes would not fit in the decode buffer, or the stream would not
// fit in the encode buffer. Nothing is written past either buffer.
constexpr int32_t lzwOutputFull = -8;

// Fixed sizes of the buffers that the two operations hand over.
constexpr int32_t lzwDecodeBufferSize = 120000;
constexpr int32_t lzwEncodeBufferSize = 32768;

// Decodes the stream in packed[0 .. packedLength). *output receives a buffer of
// lzwDecodeBufferSize bytes that the caller releases with lzwRelease; it holds
// the bytes decoded so far on every result except lzwOutOfMemory (then it is
// null). The buffer has no terminator and is not cleared past the decoded
// bytes: *decodedLength, when given, receives their count on every result.
// A string that does not fit any more is not written in part.
int32_t lzwDecode(const uint8_t* packed, int32_t packedLength, uint8_t** output, int32_t* decodedLength = nullptr);

// Encodes data[0 .. dataLength) into a stream that lzwDecode gives back. Inputs
// of any length are taken; only the stream is limited, to lzwEncodeBufferSize
// bytes. *output receives a buffer of that size, released with lzwRelease, on
// every result except lzwOutOfMemory (then it is null); *streamLength receives
// the number of stream bytes in it, counting a partly filled last byte.
int32_t lzwEncode(const uint8_t* data, int32_t dataLength, uint8_t** output, int32_t* streamLength);

// Releases a buffer handed over by lzwDecode or lzwEncode; null is ignored.
void lzwRelease(uint8_t* buffer);

// Called, when set, if the output buffer of either operation cannot be
// allocated. The player points it at a message box; the codec itself shows
// nothing and then returns lzwOutOfMemory.
extern void (*lzwOutputAllocationFailed)();
