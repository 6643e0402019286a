// keylist_crypt: encrypts a plain key list for the toolkit settings, or shows what an encrypted one holds.
//
//   keylist_crypt encrypt [--in FILE] [--settings FILE] [--content DIR]
//   keylist_crypt decrypt [--in FILE | --settings FILE] [--content DIR]
//
// The cipher key and vector come from the toolkit build settings in the content folder, or from
// QUILLO_KEYLIST_KEY and QUILLO_KEYLIST_IV; they are never taken from the command line, where other
// users of the machine could read them.
#include "Quillo/QuilloToolKit/Runtime/Core/QuilloGamesLoger.h"
#include "Quillo/QuilloToolKit/Runtime/Settings/Encryption.h"
#include "Quillo/QuilloToolKit/Runtime/Settings/SDKSettings.h"
#include "engine/core/Log.h"
#include "engine/platform/FileSystem.h"
#include "engine/platform/Resources.h"

#include <rapidjson/document.h>
#include <rapidjson/prettywriter.h>
#include <rapidjson/stringbuffer.h>

#include <cstdio>
#include <iostream>
#include <iterator>
#include <optional>
#include <string>

using namespace Quillo::QuilloToolKit::Runtime;

namespace {

constexpr const char* Usage =
    "usage: keylist_crypt encrypt [--in FILE] [--settings FILE] [--content DIR]\n"
    "       keylist_crypt decrypt [--in FILE | --settings FILE] [--content DIR]\n"
    "\n"
    "encrypt  reads a plain key list ({\"keys\":[{\"_keyName\":...,\"_key\":...}]}) from FILE or standard\n"
    "         input and prints its Base64 cipher text; with --settings it writes it into that settings\n"
    "         file's \"_textKeys\" instead, keeping everything else.\n"
    "decrypt  reads Base64 cipher text from FILE or standard input (or the \"_textKeys\" of a settings\n"
    "         file) and prints the key list.\n"
    "--content DIR  the content folder holding QuilloGames/ToolkitBuildSettings.json (default: the "
    "game's).\n";

// An empty path means the option was not given. The content folder has no field because Parse
// applies it directly.
struct Options {
    std::string command;
    std::string in;
    std::string settings;
};

// Without a command it returns nothing and prints no reason, so the user sees just the usage text
// from main.
std::optional<Options> Parse(int argc, char** argv) {
    if (argc < 2)
        return std::nullopt;
    Options options;
    options.command = argv[1];
    // Help is recognised only in place of the command. After "encrypt" or "decrypt" it counts as
    // an unexpected argument.
    if (options.command == "--help" || options.command == "-h") {
        std::cout << Usage;
        std::exit(0);
    }
    if (options.command != "encrypt" && options.command != "decrypt") {
        std::cerr << "keylist_crypt: unknown command \"" << options.command << "\"\n";
        return std::nullopt;
    }
    for (int i = 2; i < argc; ++i) {
        const std::string arg = argv[i];
        // An option in last place has no value, fails this test and is reported as unexpected.
        // --content changes the folder for the whole process at once, which is early enough
        // because the cipher runs only after parsing.
        if ((arg == "--in" || arg == "--settings" || arg == "--content") && i + 1 < argc) {
            const std::string value = argv[++i];
            if (arg == "--in")
                options.in = value;
            else if (arg == "--settings")
                options.settings = value;
            else
                engine::Resources::SetContentFolder(value);
        } else {
            std::cerr << "keylist_crypt: unexpected argument \"" << arg << "\"\n";
            return std::nullopt;
        }
    }
    // For decrypt both options name a source, so they exclude each other. For encrypt, --in is the
    // source and --settings the target, so they may be combined.
    if (options.command == "decrypt" && !options.in.empty() && !options.settings.empty()) {
        std::cerr << "keylist_crypt: decrypt takes --in or --settings, not both\n";
        return std::nullopt;
    }
    return options;
}

// Without a path it reads standard input to its end, keeping line breaks, and does not fail. With
// a path, a file that cannot be read is reported here, so callers just return 1.
std::optional<std::string> ReadInput(const std::string& path) {
    if (path.empty())
        return std::string(std::istreambuf_iterator<char>(std::cin), {});
    auto text = engine::FileSystem::ReadAllText(path);
    if (!text)
        std::cerr << "keylist_crypt: cannot read \"" << path << "\"\n";
    return text;
}

// Refuses a root that is not an object, because the callers look up members, which rapidjson
// allows on objects only. The document is moved out along with the allocator that owns its values.
std::optional<rapidjson::Document> ReadSettingsFile(const std::string& path) {
    const auto text = engine::FileSystem::ReadAllText(path);
    if (!text) {
        std::cerr << "keylist_crypt: cannot read settings file \"" << path << "\"\n";
        return std::nullopt;
    }
    rapidjson::Document doc;
    doc.Parse(text->c_str(), text->size());
    if (doc.HasParseError() || !doc.IsObject()) {
        std::cerr << "keylist_crypt: settings file \"" << path << "\" is not a JSON object\n";
        return std::nullopt;
    }
    return doc;
}

// Nothing is written until the list has parsed, the encryption has succeeded and the settings file
// has been read, so a failure in those steps leaves that file as it was.
int Encrypt(const Options& options) {
    const auto plain = ReadInput(options.in);
    if (!plain)
        return 1;
    // Parsing first keeps input that is not a key list from being encrypted. The cipher text then
    // covers what ToJson writes, not the input's own spacing.
    const auto keys = SDKSettings::Keys::FromJson(*plain);
    if (!keys)
        return 1;
    const auto cipher = Encryption::AESEncryption(keys->ToJson());
    if (!cipher)
        return 1;
    if (options.settings.empty()) {
        std::cout << *cipher << "\n";
        return 0;
    }
    auto doc = ReadSettingsFile(options.settings);
    if (!doc)
        return 1;
    // Passing the allocator copies the text into the document, so the value does not depend on the
    // cipher string.
    rapidjson::Value value(cipher->c_str(), static_cast<rapidjson::SizeType>(cipher->size()),
                           doc->GetAllocator());
    // AddMember does not look for an existing name and would leave two "_textKeys" members.
    // Assigning replaces the value and keeps its position, while a new member goes to the end.
    // Either way the value is moved and left null.
    if (doc->HasMember("_textKeys"))
        (*doc)["_textKeys"] = value;
    else
        doc->AddMember("_textKeys", value, doc->GetAllocator());
    rapidjson::StringBuffer buffer;
    rapidjson::PrettyWriter<rapidjson::StringBuffer> writer(buffer);
    // The whole file is laid out anew with two spaces per level: the other members keep their
    // values and order, but not their original spacing.
    writer.SetIndent(' ', 2);
    doc->Accept(writer);
    // The buffer can be read as a C string because the writer escapes zero bytes inside values.
    // The writer ends without a line break, so one is added.
    if (!engine::FileSystem::WriteAllTextAtomic(options.settings, std::string(buffer.GetString()) + "\n"))
        return 1;
    // Goes to standard error, so standard output carries only cipher text or a key list.
    std::cerr << "keylist_crypt: wrote " << keys->keys.size() << " keys into \"" << options.settings
              << "\"\n";
    return 0;
}

int Decrypt(const Options& options) {
    std::string cipher;
    if (!options.settings.empty()) {
        auto doc = ReadSettingsFile(options.settings);
        if (!doc)
            return 1;
        // The order matters: indexing a missing member is an assertion failure in rapidjson, and
        // so is GetString on a value that is not a string.
        if (!doc->HasMember("_textKeys") || !(*doc)["_textKeys"].IsString()) {
            std::cerr << "keylist_crypt: \"" << options.settings << "\" has no \"_textKeys\" text\n";
            return 1;
        }
        cipher = (*doc)["_textKeys"].GetString();
    } else {
        const auto input = ReadInput(options.in);
        if (!input)
            return 1;
        cipher = *input;
    }
    const auto plain = Encryption::AESDecryption(cipher);
    if (!plain)
        return 1;
    // Decrypted text that does not parse as a key list, as a wrong cipher key can produce, ends
    // here with code 1 instead of being printed.
    const auto keys = SDKSettings::Keys::FromJson(*plain);
    if (!keys)
        return 1;
    std::cout << keys->ToJson() << "\n";
    return 0;
}

} // namespace

// Returns 2 for a bad command line and 1 when reading, encrypting, decrypting or writing fails.
int main(int argc, char** argv) {
    // The toolkit's outlet is silent in the game; here its errors are the point.
    QuilloGamesLoger::SetEnabled(true);
    engine::Log::SetConsoleLevel(engine::LogLevel::Warning);
    const auto options = Parse(argc, argv);
    if (!options) {
        std::cerr << Usage;
        return 2;
    }
    // Parse lets only two commands through, so anything but "encrypt" is "decrypt" here.
    return options->command == "encrypt" ? Encrypt(*options) : Decrypt(*options);
}
