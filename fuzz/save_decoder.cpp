// Feeds arbitrary bytes to the save-file decoder. Whatever decodes must encode, decode and encode again to
// the same text, so a value the reader accepts can never be one the writer cannot reproduce. (Text, not
// the trees, is compared: an absent store record is written as an empty one and reads back present.)
#include "Data/DataHolder.h"
#include "MyServices/SaveReadData/PersistentLocalDataService.h"
#include "engine/core/Log.h"

#include <cstdint>
#include <cstdlib>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const bool quiet = (engine::Log::SetConsoleEnabled(false), true);
    (void)quiet;
    using MyServices::PersistentLocalDataService;
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    Data::DataHolder decoded;
    if (!PersistentLocalDataService::Decode(text, decoded).Ok())
        return 0;
    const std::string encoded = PersistentLocalDataService::Encode(decoded);
    Data::DataHolder again;
    if (!PersistentLocalDataService::Decode(encoded, again).Ok() ||
        PersistentLocalDataService::Encode(again) != encoded)
        std::abort();
    return 0;
}
