#include "text/LineChunkWriter.h"

#include "text/LineItem.h"
#include "text/LoadChunk.h"

#include <algorithm>
#include <cstring>

namespace tarquel {

LineChunkWriter::~LineChunkWriter() {
    if (chunk) chunk->Release();
}

bool LineChunkWriter::Make(std::string_view text, size_t room, HugeCollection::Item& item) {
    item = nullptr;
    if (text.empty()) return true;
    if (!chunk || chunk->Capacity() - used < text.size()) {
        if (chunk) chunk->Release();
        chunk = nullptr;
        used = 0;
        // A large change fills whole chunks (backed by huge pages); a small
        // one maps a little more than it needs, so that later blocks fill
        // the same chunk instead of mapping one of their own each (untouched
        // pages cost no memory).
        chunk = LoadChunk::Create(room >= LargeRoom ? LoadChunk::MaxSize
                                                    : std::max(LargeRoom, text.size()));
        if (!chunk) return false;
    }
    char* at = chunk->Data() + used;
    if (chunk->Capacity() - used < text.size() || !LineItem::Packable(at)) return false;
    std::memcpy(at, text.data(), text.size());
    used += text.size();
    chunk->AddRef();
    item = LineItem::Pack(at, text.size(), true);
    return true;
}

} // namespace tarquel
