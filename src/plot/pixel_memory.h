#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>

namespace rlc {

struct PixelMemoryRelease {
  void operator()(std::uint32_t* pixels) const;
};
using PixelMemory = std::unique_ptr<std::uint32_t[], PixelMemoryRelease>;

// Room for count pixels, not yet written. A surface of a megabyte or more lies in whole huge pages,
// which the kernel may back with 2 MB pages. Throws std::bad_alloc.
PixelMemory AllocatePixels(std::size_t count);

}  // namespace rlc
