/*
 * Assembles a hand-over from pieces of any size: first one request block, then optional records
 * that fill the launch token. Wanted tells how many bytes the current phase still needs, and Take
 * never stores more than that, so its subtractions cannot go below zero. Decide ends the block
 * phase; RecordComplete and Refuse end a record. End must be called when the input stops, to
 * settle what is incomplete.
 */
#include "app/HandOverReader.h"

#include <algorithm>

namespace tarquel {

size_t HandOverReader::Wanted() const {
    switch (phase) {
    case Phase::Block:
        // One byte beyond the block is asked for, so that an overlong block shows by its size and
        // is turned down in Decide.
        return OpenRequest::BlockSize + 1 - bytes.size();
    case Phase::Records:
        if (bytes.size() < RecordHeader) return RecordHeader - bytes.size();
        // The length is stored low byte first: 5 and 1 give 5 + 256 = 261 bytes after the header.
        return RecordHeader + (bytes[1] | size_t(bytes[2]) << 8) - bytes.size();
    case Phase::Finished:
        break;
    }
    return 0;
}

size_t HandOverReader::Take(std::span<const uint8_t> piece) {
    size_t taken = 0;
    while (taken < piece.size() && Wanted() > 0) {
        const size_t now = std::min(piece.size() - taken, Wanted());
        auto from = piece.begin() + static_cast<std::ptrdiff_t>(taken);
        bytes.insert(bytes.end(), from, from + static_cast<std::ptrdiff_t>(now));
        taken += now;
        if (phase == Phase::Block) {
            // A block's worth decides at once: a peer that sends exactly one
            // block and waits for the answer must not wait for a byte that
            // never comes. It sends its records only after the answer.
            if (bytes.size() >= OpenRequest::BlockSize) Decide();
            break;
        }
        if (bytes.size() == RecordHeader) {
            const size_t length = bytes[1] | size_t(bytes[2]) << 8;
            // Checked as soon as the header is there, before any text is stored. A length of 0
            // would leave nothing wanted, and the record would never complete.
            if (length == 0 || length > LaunchToken::MaxLength) Refuse();
        } else if (bytes.size() > RecordHeader && Wanted() == 0) {
            RecordComplete();
        }
    }
    return taken;
}

void HandOverReader::End() {
    // Take decides once a block is full, so fewer bytes than a block are left here and no request
    // results.
    if (phase == Phase::Block) Decide();
    // A record cut off by the end counts as bad.
    if (phase == Phase::Records && !bytes.empty()) Refuse();
    phase = Phase::Finished;
    bytes.clear();
    bytes.shrink_to_fit();
}

void HandOverReader::Decide() {
    if (bytes.size() == OpenRequest::BlockSize) request = DecodeOpenRequest(bytes);
    phase = request ? Phase::Records : Phase::Finished;
    bytes.clear();
    // After a good block the buffer keeps its memory for the records.
    if (!request) bytes.shrink_to_fit();
}

void HandOverReader::RecordComplete() {
    std::string text(bytes.begin() + RecordHeader, bytes.end());
    std::string* field = nullptr;
    if (bytes[0] == LaunchToken::StartupIdKind) field = &token.startupId;
    if (bytes[0] == LaunchToken::ActivationTokenKind) field = &token.activationToken;
    // Each field may come once; an unknown kind, a repeat or unfit text ends the reading.
    if (!field || !field->empty() || !IsTokenText(text)) {
        Refuse();
        return;
    }
    *field = std::move(text);
    bytes.clear();
    if (++records == MaxRecords) {
        phase = Phase::Finished;
        bytes.shrink_to_fit();
    }
}

// Drops the whole token, fields already accepted included, but leaves the request as decoded.
void HandOverReader::Refuse() {
    token = LaunchToken{};
    phase = Phase::Finished;
    bytes.clear();
    bytes.shrink_to_fit();
}

} // namespace tarquel
