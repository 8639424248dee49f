// Property-list reader: any bytes parse without a crash, and whatever parses survives the
// writer: the written text reads back, and writing that again gives the same text (what the
// store writes is what it reads at the next start).
#include "engine/io/PlistReader.h"
#include "fuzz/FuzzSupport.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::quietLog();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const engine::PlistParseResult first = engine::parsePlist(fuzz::inputText(data, size));
    if (!first.ok()) {
        fuzz::check(first.value.isNull(), "a damaged document gave a value");
        return 0;
    }
    const std::string written = engine::writePlist(first.value);
    const engine::PlistParseResult again = engine::parsePlist(written);
    if (!again.ok()) fuzz::fail("written property list does not read back: " + again.error);
    fuzz::check(again.notes.empty(), "written numbers read back as unclean");
    if (engine::writePlist(again.value) != written)
        fuzz::fail("written property list changes on a second write");
    fuzz::finishInput();
    return 0;
}
