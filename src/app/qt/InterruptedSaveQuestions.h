// The questions about saves in place that a killed program left unfinished
// (fs/InterruptedSaves.h): at start for every noted one, and when a file with
// such a copy beside it is opened. "Ja" writes the old bytes back (then the
// copy goes); "Nein" leaves file and copy as they are.
#pragma once

#include <string>

namespace tarquel {

// At start: one question for all noted saves.
void OfferInterruptedSaves();
// Before path is opened: a question when a copy of its old bytes lies beside it.
void OfferOldBytesOf(const std::string& path);

} // namespace tarquel
