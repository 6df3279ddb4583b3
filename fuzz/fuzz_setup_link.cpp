// A setup file or link as it comes, bytes of any kind: read as a file is
// (UTF-8 only), then as a link, with a comma and with a full stop. Whatever
// is read, written once more and read again, gives the same setup: the
// format holds what it reads.
#include "calc/setup/setup_link.h"

#include <cstdint>
#include <cstdlib>
#include <string_view>


extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::u16string text;
    if (!SetupFileText(std::string_view(reinterpret_cast<const char*>(data), size), text))
        return 0;
    for (const char16_t separator : {u',', u'.'}) {
        const TSetupRead read = ReadSetupLink(text, separator, TSetup{});
        if (!read.Any)
            continue;
        const TSetupRead again = ReadSetupLink(SetupLink(read.Setup, separator), separator, TSetup{});
        if (!again.Any || !again.Note.empty() || !(again.Setup == read.Setup))
            std::abort();
    }
    return 0;
}
