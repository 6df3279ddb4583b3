// Inflates zlib data (RFC 1950: DEFLATE, RFC 1951, with its Adler-32 sum),
// as zlib's deflate writes it, for the single page, which carries its
// module packed at about a third of its size. A module of its own, with no library and no imports, so that it
// compiles at once and unpacks the core in about a millisecond, before the
// page's first pass (web/inflate.js calls it).
//
//   dv_inflate(in, inSize, out, outSize) inflates the inSize bytes at `in`
//   into exactly the outSize bytes at `out` (both in this module's memory,
//   from __heap_base on) and gives 0, or a reason > 0 (see TFault) for
//   data that is not one whole stream of outSize bytes with its sum. It
//   always returns, whatever the input.
//   "abcabcabc" deflated (13 bytes) -> 0, and out holds "abcabcabc".
//
//   dv_decode85(text, size) decodes in place the size characters of base85
//   at `text` (web/base85.js: four bytes in five characters from '!' to 'v'
//   without '<', a last group of n bytes in n + 1) and gives the number of
//   bytes, which start at `text`; a character outside the alphabet reads
//   as its nearest digit. "7!=Lc" -> 4, and text holds "Dvol".

namespace {

using u8 = unsigned char;
using u16 = unsigned short;
using u32 = unsigned int;

enum TFault : int { Whole = 0, EndsEarly = 1, TooLong = 2, BadCode = 3, BadBlock = 4, BadDistance = 5, TooShort = 6, BadHeader = 7, BadSum = 8 };

constexpr u32 MaxBits = 15;
// A code as a table indexed by the next `Bits` bits of input, first bit
// lowest: symbol << 4 | length, or 0 where no code starts so.
struct TCode {
    u16 Entries[1 << MaxBits];
    u32 Bits;
};
TCode Literals, Distances, Lengths;

const u8 CodeLengthOrder[19] = {16, 17, 18, 0, 8, 7, 9, 6, 10, 5, 11, 4, 12, 3, 13, 2, 14, 1, 15};

// The input as bits. Past its end it reads as zeros; whether any of them
// was used is asked at the end, and a loop stops once they run out.
struct TBits {
    const u8* Data;
    u32 Size;
    u32 At = 0;
    u32 Held = 0;
    u32 Count = 0;

    [[gnu::always_inline]] bool Exhausted() const { return At > Size + 8; }
    [[gnu::always_inline]] u32 Peek(u32 n) {  // n <= 24
        for (; Count < n; Count += 8, ++At) Held |= u32(At < Size ? Data[At] : 0) << Count;
        return Held & ((1u << n) - 1);
    }
    [[gnu::always_inline]] u32 Take(u32 n) {
        const u32 value = Peek(n);
        Held >>= n;
        Count -= n;
        return value;
    }
    // A symbol of `code`, or -1 where no code starts so.
    [[gnu::always_inline]] int Symbol(const TCode& code) {
        const u32 entry = code.Entries[Peek(code.Bits)];
        if (entry == 0) return -1;
        Held >>= entry & 15;
        Count -= entry & 15;
        return int(entry >> 4);
    }
};

// The canonical code of `count` symbols from their lengths (RFC 1951,
// 3.2.2); false for lengths that no code has.
bool Build(TCode& code, const u8* lengths, u32 count) {
    u32 counts[16] = {}, next[16] = {};
    code.Bits = 0;
    for (u32 s = 0; s < count; ++s) {
        ++counts[lengths[s]];
        if (lengths[s] > code.Bits) code.Bits = lengths[s];
    }
    counts[0] = 0;
    for (u32 length = 1, c = 0; length <= MaxBits; ++length) next[length] = c = (c + counts[length - 1]) << 1;
    for (u32 i = 0; i < (1u << code.Bits); ++i) code.Entries[i] = 0;
    for (u32 s = 0; s < count; ++s) {
        const u32 length = lengths[s];
        if (length == 0) continue;
        u32 c = next[length]++, reversed = 0;
        if (c >= (1u << length)) return false;
        for (u32 i = 0; i < length; ++i, c >>= 1) reversed = (reversed << 1) | (c & 1);
        for (u32 i = reversed; i < (1u << code.Bits); i += 1u << length) code.Entries[i] = u16(s << 4 | length);
    }
    return true;
}

// The lengths' and distances' bases and extra bits (RFC 1951, 3.2.5).
const u16 LengthBase[29] = {3,  4,  5,  6,  7,  8,  9,  10, 11,  13,  15,  17,  19,  23, 27,
                            31, 35, 43, 51, 59, 67, 83, 99, 115, 131, 163, 195, 227, 258};
const u8 LengthExtra[29] = {0, 0, 0, 0, 0, 0, 0, 0, 1, 1, 1, 1, 2, 2, 2, 2, 3, 3, 3, 3, 4, 4, 4, 4, 5, 5, 5, 5, 0};
const u16 DistanceBase[30] = {1,   2,   3,   4,   5,   7,    9,    13,   17,   25,   33,   49,   65,    97,    129,
                              193, 257, 385, 513, 769, 1025, 1537, 2049, 3073, 4097, 6145, 8193, 12289, 16385, 24577};
const u8 DistanceExtra[30] = {0, 0, 0, 0, 1, 1, 2, 2, 3, 3, 4, 4, 5, 5, 6, 6, 7, 7, 8, 8, 9, 9, 10, 10, 11, 11, 12, 12, 13, 13};

// The code lengths of a dynamic block's two codes (RFC 1951, 3.2.7).
TFault ReadCodes(TBits& in) {
    const u32 literalCount = in.Take(5) + 257, distanceCount = in.Take(5) + 1, lengthCount = in.Take(4) + 4;
    u8 lengths[288 + 32] = {};
    for (u32 i = 0; i < lengthCount; ++i) lengths[CodeLengthOrder[i]] = u8(in.Take(3));
    if (literalCount > 286 || distanceCount > 30 || !Build(Lengths, lengths, 19)) return BadBlock;
    for (u32 i = 0; i < 19; ++i) lengths[i] = 0;
    for (u32 i = 0; i < literalCount + distanceCount;) {
        const int s = in.Symbol(Lengths);
        if (s < 0 || in.Exhausted()) return BadCode;
        if (s < 16) {
            lengths[i++] = u8(s);
            continue;
        }
        if (s == 16 && i == 0) return BadBlock;
        const u8 value = s == 16 ? lengths[i - 1] : 0;
        const u32 repeat = s == 16 ? 3 + in.Take(2) : s == 17 ? 3 + in.Take(3) : 11 + in.Take(7);
        if (i + repeat > literalCount + distanceCount) return BadBlock;
        for (u32 k = 0; k < repeat; ++k) lengths[i++] = value;
    }
    if (lengths[256] == 0 || !Build(Literals, lengths, literalCount) ||
        !Build(Distances, lengths + literalCount, distanceCount))
        return BadBlock;
    return Whole;
}

void FixedCodes() {
    u8 lengths[288];
    for (u32 s = 0; s < 288; ++s) lengths[s] = s < 144 ? 8 : s < 256 ? 9 : s < 280 ? 7 : 8;
    Build(Literals, lengths, 288);
    for (u32 s = 0; s < 30; ++s) lengths[s] = 5;
    Build(Distances, lengths, 30);
}

TFault Inflate(TBits& in, u8* out, u32 size) {
    u32 length = 0;
    for (u32 last = 0; !last;) {
        if (in.Exhausted()) return EndsEarly;
        last = in.Take(1);
        const u32 type = in.Take(2);
        if (type == 0) {
            in.Take(in.Count & 7);
            const u32 stored = in.Take(16);
            if ((stored ^ 0xffff) != in.Take(16)) return BadBlock;
            if (stored > size - length) return TooLong;
            for (u32 i = 0; i < stored; ++i) out[length++] = u8(in.Take(8));
            continue;
        }
        if (type == 3) return BadBlock;
        if (type == 1) FixedCodes();
        else if (const TFault fault = ReadCodes(in); fault != Whole) return fault;
        for (;;) {
            int s = in.Symbol(Literals);
            if (s < 0 || in.Exhausted()) return in.Exhausted() ? EndsEarly : BadCode;
            if (s < 256) {
                if (length == size) return TooLong;
                out[length++] = u8(s);
                continue;
            }
            if (s == 256) break;
            s -= 257;
            if (s >= 29) return BadCode;
            const u32 n = LengthBase[s] + in.Take(LengthExtra[s]);
            const int d = in.Symbol(Distances);
            if (d < 0 || d >= 30) return BadCode;
            const u32 back = DistanceBase[d] + in.Take(DistanceExtra[d]);
            if (back > length) return BadDistance;
            if (n > size - length) return TooLong;
            for (const u32 end = length + n; length < end; ++length) out[length] = out[length - back];
        }
    }
    return length == size ? Whole : TooShort;
}

// The sum of RFC 1950, 9, reduced every 5552 bytes, as often as b needs
// to stay within 32 bits.
u32 Adler32(const u8* data, u32 size) {
    u32 a = 1, b = 0;
    for (u32 i = 0; i < size;) {
        for (const u32 end = size - i > 5552 ? i + 5552 : size; i < end; ++i) {
            a += data[i];
            b += a;
        }
        a %= 65521;
        b %= 65521;
    }
    return b << 16 | a;
}

TFault Unpack(TBits& in, u8* out, u32 size) {
    // Deflate with a window of at most 32 KiB, no dictionary, and the check bits.
    const u32 method = in.Take(8), flags = in.Take(8);
    if ((method & 15) != 8 || (method >> 4) > 7 || (flags & 32) || (method << 8 | flags) % 31)
        return BadHeader;
    if (const TFault fault = Inflate(in, out, size); fault != Whole)
        return fault;
    in.Take(in.Count & 7);
    u32 sum = 0;
    for (int i = 0; i < 4; ++i)
        sum = sum << 8 | in.Take(8);
    return sum == Adler32(out, size) ? Whole : BadSum;
}

}  // namespace

extern "C" __attribute__((export_name("dv_inflate"))) int dv_inflate(const u8* in, u32 inSize, u8* out, u32 outSize) {
    TBits bits{in, inSize};
    const TFault fault = Unpack(bits, out, outSize);
    // Whatever went wrong once the input had ended is that it ends early.
    return bits.At - bits.Count / 8 > inSize ? EndsEarly : fault;
}

extern "C" __attribute__((export_name("dv_decode85"))) u32 dv_decode85(u8* text, u32 size) {
    const auto digit = [&](u32 i) -> u32 {
        const u32 c = i < size ? text[i] : 'v';
        const u32 d = c > '<' ? c - 34 : c - 33;
        return d > 84 ? 84 : d;
    };
    u32 out = 0;
    for (u32 i = 0; i < size; i += 5) {
        const u32 group = size - i < 5 ? size - i : 5;
        u32 value = 0;  // wraps only for text that no encoder wrote
        for (u32 k = 0; k < 5; ++k)
            value = value * 85 + digit(i + k);
        for (u32 k = 0; k + 1 < group; ++k)
            text[out++] = u8(value >> (24 - 8 * k));
    }
    return out;
}
