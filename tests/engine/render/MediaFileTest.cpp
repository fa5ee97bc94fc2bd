// Writing pictures and sounds to files, for looking at and listening to generated art.
#include "engine/audio/WavFile.h"
#include "engine/core/Log.h"
#include "engine/render/PixmapFile.h"

#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <vector>

namespace {

std::filesystem::path scratch(const char* name) {
    // One directory is shared by the tests and stays after a run, so each test needs its own file
    // name.
    const auto dir = std::filesystem::temp_directory_path() / "coil-media-test";
    std::filesystem::create_directories(dir);
    return dir / name;
}

std::uint32_t le32(const std::vector<unsigned char>& b, std::size_t at) {
    // Each byte is widened before its shift: left as a promoted int, a high byte of 0x80 or more
    // would be shifted into the sign bit. The caller makes sure that at + 3 is inside the buffer.
    return std::uint32_t(b[at]) | std::uint32_t(b[at + 1]) << 8 | std::uint32_t(b[at + 2]) << 16 |
           std::uint32_t(b[at + 3]) << 24;
}

}  // namespace

TEST(PixmapFile, WritesAPngThatReadsBackPixelForPixel) {
    engine::Pixmap p(5, 3);
    for (int y = 0; y < 3; ++y) {
        for (int x = 0; x < 5; ++x)
            p.set(x, y,
                  engine::Pixmap::rgba(std::uint8_t(x * 50), std::uint8_t(y * 100), 7, std::uint8_t(255 - x * 40)));
    }
    const auto file = scratch("pixels.png");
    ASSERT_TRUE(engine::savePng(p, file));
    SDL_Surface* loaded = IMG_Load(file.string().c_str());
    ASSERT_NE(loaded, nullptr) << IMG_GetError();
    // The loader chooses the surface format, so the pixels are converted to R, G, B, A byte order
    // before whole 32-bit words are compared.
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(loaded);
    ASSERT_NE(rgba, nullptr);
    ASSERT_EQ(rgba->w, 5);
    ASSERT_EQ(rgba->h, 3);
    for (int y = 0; y < 3; ++y) {
        // Pitch counts bytes and may include padding after the fifth pixel, so the row is found in
        // bytes before the cast.
        const auto* row = reinterpret_cast<const std::uint32_t*>(static_cast<const unsigned char*>(rgba->pixels) +
                                                                 y * rgba->pitch);
        for (int x = 0; x < 5; ++x) EXPECT_EQ(row[x], p.get(x, y)) << x << "," << y;
    }
    SDL_FreeSurface(rgba);
}

TEST(PixmapFile, RefusesAnEmptyPictureWithAnErrorLine) {
    engine::LogCapture capture;
    EXPECT_FALSE(engine::savePng(engine::Pixmap{}, scratch("empty.png")));
    EXPECT_EQ(capture.count(engine::LogLevel::Error), 1);
    EXPECT_TRUE(capture.contains("empty.png"));
}

TEST(WavFile, WritesAStandardHeaderAndTheSamplesLittleEndian) {
    engine::PcmBuffer pcm;
    pcm.channels = 2;
    pcm.samples = {1, -1, 32767, -32768};
    const auto file = scratch("sound.wav");
    ASSERT_TRUE(engine::saveWav(pcm, file));
    std::ifstream in(file, std::ios::binary);
    // Stream buffer iterators keep whitespace bytes, which formatted reading would skip. The extra
    // parentheses stop this line from declaring a function.
    const std::vector<unsigned char> b((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // A 44-byte header, then four samples of two bytes.
    ASSERT_EQ(b.size(), 44u + 8u);
    EXPECT_EQ(std::string(b.begin(), b.begin() + 4), "RIFF");
    // The RIFF size leaves out the first 8 bytes of the file: 52 - 8 = 44.
    EXPECT_EQ(le32(b, 4), 36u + 8u);
    EXPECT_EQ(std::string(b.begin() + 8, b.begin() + 16), "WAVEfmt ");
    EXPECT_EQ(b[22], 2);                 // channels
    EXPECT_EQ(le32(b, 24), 44100u);      // frames per second
    // A frame is 2 channels × 2 bytes.
    EXPECT_EQ(le32(b, 28), 44100u * 4);  // bytes per second
    EXPECT_EQ(b[34], 16);                // bits per sample
    EXPECT_EQ(le32(b, 40), 8u);          // data bytes
    EXPECT_EQ(b[44], 1);
    // Sample -1 is 0xffff, so both its bytes are 0xff.
    EXPECT_EQ(b[46], 0xff);
    EXPECT_EQ(b[47], 0xff);
    // High bytes of the last two samples: 32767 is stored as ff 7f and -32768 as 00 80.
    EXPECT_EQ(b[49], 0x7f);
    EXPECT_EQ(b[51], 0x80);
}

TEST(WavFile, RefusesMalformedBuffersWithAnErrorLine) {
    engine::LogCapture capture;
    engine::PcmBuffer odd;
    odd.channels = 2;
    // Three samples cannot be split into whole stereo frames.
    odd.samples = {1, 2, 3};
    EXPECT_FALSE(engine::saveWav(odd, scratch("odd.wav")));
    engine::PcmBuffer none;
    none.channels = 0;
    EXPECT_FALSE(engine::saveWav(none, scratch("none.wav")));
    // One error line for each refused buffer.
    EXPECT_EQ(capture.count(engine::LogLevel::Error), 2);
}
