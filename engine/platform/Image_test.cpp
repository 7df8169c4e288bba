/*
 * Checks pixel order and saving by decoding the written PNG with a separate decoder, and checks
 * that bad sizes, positions and paths throw.
 */
#include "engine/platform/Image.h"

#include <filesystem>
#include <fstream>

#include <gtest/gtest.h>
#include <stb_image.h>

namespace engine {
namespace {

TEST(Image, SavesAPngThatReadsBackTopRowFirst) {
    // 2x2: red, green / blue, white
    const Image image(2, 2, {255, 0, 0, 255, 0, 255, 0, 255, 0, 0, 255, 255, 255, 255, 255, 255});
    // Column 1 of row 0 is green and column 0 of row 1 is blue, so swapped x and y would fail.
    EXPECT_EQ(image.PixelAt(1, 0), 0x00FF00FFu);
    EXPECT_EQ(image.PixelAt(0, 1), 0x0000FFFFu);

    const auto file = std::filesystem::temp_directory_path() / "catgame_image_test.png";
    image.SavePng(file);
    int w = 0;
    int h = 0;
    int channels = 0;
    unsigned char* data = stbi_load(file.c_str(), &w, &h, &channels, 4);
    ASSERT_NE(data, nullptr);
    EXPECT_EQ(w, 2);
    EXPECT_EQ(h, 2);
    // 2 * 2 pixels of 4 bytes give the 16 bytes compared.
    EXPECT_EQ(std::vector<unsigned char>(data, data + 16), image.Pixels());
    stbi_image_free(data);
    std::filesystem::remove(file);
}

TEST(Image, RejectsBadDataAndUnwritableFiles) {
    // One byte short of the 16 needed.
    EXPECT_THROW(Image(2, 2, std::vector<std::uint8_t>(15)), std::invalid_argument);
    const Image image(1, 1, {1, 2, 3, 4});
    EXPECT_THROW(image.PixelAt(1, 0), std::out_of_range);
    EXPECT_THROW(image.SavePng("/nonexistent-dir/x.png"), std::runtime_error);
    // A default picture is 0x0 and is refused before any file is opened.
    EXPECT_THROW(Image().SavePng(std::filesystem::temp_directory_path() / "empty.png"), std::runtime_error);
}

}  // namespace
}  // namespace engine
