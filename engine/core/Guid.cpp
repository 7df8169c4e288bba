/*
 * Draws 16 random bytes, stamps the version and variant bits over them, then formats them as hex.
 */
#include "engine/core/Guid.h"

#include <cstdio>
#include <random>

namespace engine {

std::string NewGuid() {
    // Seeded once, on the first call; later calls continue the sequence.
    static std::mt19937_64 generator{std::random_device{}()};
    unsigned char b[16];
    for (int i = 0; i < 16; i += 8) {
        const std::uint64_t v = generator();
        for (int k = 0; k < 8; ++k)
            b[i + k] = static_cast<unsigned char>(v >> (8 * k));
    }
    b[6] = static_cast<unsigned char>((b[6] & 0x0F) | 0x40);
    // The top two bits become 10, so y is 8, 9, a or b: 0xFF gives 0xBF.
    b[8] = static_cast<unsigned char>((b[8] & 0x3F) | 0x80);
    // 32 digits, 4 hyphens and the terminating null.
    char text[37];
    std::snprintf(text, sizeof text, "%02x%02x%02x%02x-%02x%02x-%02x%02x-%02x%02x-%02x%02x%02x%02x%02x%02x",
                  b[0], b[1], b[2], b[3], b[4], b[5], b[6], b[7], b[8], b[9], b[10], b[11], b[12], b[13],
                  b[14], b[15]);
    return text;
}

}  // namespace engine
