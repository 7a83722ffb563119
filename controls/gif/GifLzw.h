#pragma once
// GIF's variable-width LZW code, read side.
#include <cstddef>
#include <cstdint>
#include <span>

namespace vq::gif {

// Decodes one image's data into width × height colour indices, top row first.
// `data` starts at the LZW minimum code size byte, which the data sub-blocks
// follow; it may be cut anywhere (only bytes that exist are read). An interlaced
// image's rows arrive in the four GIF passes and land in their places.
//
// The minimum code size must be 2..8; codes grow to 12 bits; a code equal to the
// next free code is the usual special case; a full table without a clear code goes
// on decoding without adding entries. A code above the next free code, a missing
// end code or data that runs out ends the image with what was decoded so far:
// `out` must come in zero-filled and the rest stays 0. Decoding stops once the
// image is full. Returns the number of pixels decoded.
std::size_t DecodeGifImage(std::span<const std::uint8_t> data, std::int32_t width, std::int32_t height,
                           bool interlaced, std::uint8_t* out);

}  // namespace vq::gif
