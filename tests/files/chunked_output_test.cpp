/*
 * Tests that a class file written through ChunkedOutput equals the one made in memory, and that a
 * failed write stops the output for good. The generator writes into the output, which passes
 * chunks to a PieceWriter callback; Finish must be called at the end and reports whether the whole
 * file was written.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "description/description.hpp"
#include "files/chunked_output.hpp"
#include "generate/generate_class.hpp"
#include "support/fakes.hpp"

namespace quorvex::files {
namespace {

ClassDescription Point() {
    const LoadedDescription loaded = LoadDescription(quorvex::testing::ReadFixture("point_imported.json"));
    // On failure the message is reported and an empty description is returned, so the caller does
    // not dereference a missing one.
    EXPECT_TRUE(loaded.description.has_value()) << loaded.error.message;
    return loaded.description.value_or(ClassDescription{});
}

// The class file made in chunks is the class file made in memory, whatever
// the chunk size: chunks of one byte, chunks smaller than the largest piece,
// and one chunk for the whole file.
TEST(chunked_output_test, a_class_file_in_chunks_has_the_bytes_of_one_made_in_memory) {
    const ClassDescription description = Point();
    NullTrace trace;
    const std::string whole = GenerateClassFile(description, trace);
    // The file has to be longer than the smaller chunk sizes, or they would not split it.
    ASSERT_GT(whole.size(), 1000u);
    for (const std::size_t chunkSize : {std::size_t{1}, std::size_t{64}, std::size_t{1000}, files::ChunkedOutput::kChunkSize}) {
        SCOPED_TRACE(chunkSize);
        std::vector<std::string> chunks;
        const files::PieceWriter write = [&](std::string_view chunk) {
            // Copies the chunk, as the view need not outlive the call.
            chunks.emplace_back(chunk);
            return true;
        };
        files::ChunkedOutput output(write, chunkSize);
        EXPECT_TRUE(GenerateClassFile(description, trace, output));
        EXPECT_TRUE(output.Finish());
        std::string joined;
        for (const std::string& chunk : chunks) joined += chunk;
        EXPECT_EQ(joined, whole);
        if (chunkSize == files::ChunkedOutput::kChunkSize) {
            // The default chunk is larger than this file, so it goes out in one write.
            EXPECT_EQ(chunks.size(), 1u);
        }
    }
}

TEST(chunked_output_test, after_a_failed_chunk_nothing_more_is_written_and_the_file_is_incomplete) {
    const ClassDescription description = Point();
    NullTrace trace;
    int writes = 0;
    // The first write succeeds and the second fails; a count still at 2 after Finish shows that
    // there was no third attempt.
    const files::PieceWriter write = [&](std::string_view) { return ++writes < 2; };
    files::ChunkedOutput output(write, 100);
    EXPECT_FALSE(GenerateClassFile(description, trace, output));
    EXPECT_FALSE(output.Finish());
    EXPECT_EQ(writes, 2);
    EXPECT_EQ(output.Write("more"), 0u);
}

}  // namespace
}  // namespace quorvex::files
