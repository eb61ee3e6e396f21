#include "kit/net/SharedObject.h"

#include <filesystem>
#include <system_error>

#include "platform/system/System.h"
#include "runtime/Class.h"
#include "runtime/Error.h"
#include "runtime/Utf8.h"

namespace kit::net {

namespace {

void replaceAll(std::string& text, const std::string& from, const std::string& to) {
    for (std::size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
        text.replace(at, from.size(), to);
}

// The name as a file path below the store's folder (see __getPath).
std::string storeFileName(std::string name) {
    replaceAll(name, "//", "/");
    replaceAll(name, "//", "/");
    if (!name.empty() && name.front() == '/') name.erase(0, 1);
    if (!name.empty() && name.back() == '/') name.pop_back();
    std::string rebuilt;
    std::size_t start = 0;
    for (std::size_t slash = name.find('/'); slash != std::string::npos; slash = name.find('/', start)) {
        // Appended piece by piece: a temporary sum here trips a false -Wrestrict in GCC 12.
        rebuilt += '#';
        rebuilt += name.substr(start, slash - start);
        rebuilt += '/';
        start = slash + 1;
    }
    return rebuilt + name.substr(start);
}

}  // namespace

const runtime::Class& SharedObject::staticClass() {
    static const runtime::Class& c = runtime::ClassDef<SharedObject>("kit.net.SharedObject").done();
    return c;
}

SharedObject::SharedObject() : data(runtime::Dynamic::object()) {}

void SharedObject::clear() { data = runtime::Dynamic::object(); }

std::string SharedObject::__fileName(const std::string& name) { return storeFileName(name); }

std::string SharedObject::__getPath(const std::string& localPath, const std::string& name) {
    // Without a storage folder there is no file: a path joined onto anything else would lie
    // relative to the working folder.
    const auto storage = platform::system::System::applicationStorageDirectory();
    if (!storage) return std::string();
    return *storage + "/" + localPath + "/" + storeFileName(name) + ".sol";
}

void SharedObject::__mkdir(const std::string& path) {
    std::error_code ec;
    std::filesystem::create_directories(path, ec);
    // Quoted short and printable: a path may be thousands of bytes long, and its names any bytes.
    if (ec)
        throw runtime::Error("Cannot make the folder \"" + runtime::utf8::excerpt(path, 200) +
                             "\": " + ec.message());
}

const runtime::Class* SharedObject::__resolveClass(const std::string& name) {
    std::string resolved = name;
    for (const char* prefix : {"neash.", "native.", "flash.", "kit._v2.", "kit._legacy."})
        if (resolved.starts_with(prefix)) replaceAll(resolved, prefix, "kit.");
    return runtime::Class::find(resolved);
}

}  // namespace kit::net

QV_REGISTER_CLASS(kit::net::SharedObject)
