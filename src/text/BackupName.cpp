#include "text/BackupName.h"

#include "fs/FileSystem.h"
#include "text/LineStore.h"

namespace tarquel {

std::string MakeBackupName(const std::string& path) {
    size_t nameStart = path.rfind('/');
    nameStart = nameStart == std::string::npos ? 0 : nameStart + 1;
    size_t dot = path.rfind('.');
    std::string result;
    if (dot != std::string::npos && dot > nameStart)
        result = path.substr(0, dot) + ".BAK";
    else
        result = path + ".BAK";
    if (result.size() > MaxBackupNameLength) return {};
    return result;
}

bool RenameFile(const std::string& from, const std::string& to, LineStore* document) {
    if (from == to) return true;
    bool held = document && document->fileHandle() >= 0 && document->fileName() == from;
    if (held) document->CloseFile();
    FileSystem& fs = Files();
    // rename(2) replaces an existing file by itself; removing it first as
    // well would leave neither name pointing at it if the rename then failed.
    bool renamed = fs.Rename(from, to);
    if (held) document->ReopenFile();
    return renamed;
}

} // namespace tarquel
