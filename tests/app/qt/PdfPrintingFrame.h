// The frame under test with its print jobs going to a PDF file in its
// temporary folder (TARQUL_PRINT_PDF) instead of to a printer; the variable
// is put back as it was when the test ends.
#pragma once

#include "app/qt/FrameUnderTest.h"
#include "fakes/ScopedEnvironment.h"

#include <QString>

namespace tarquel {

class PdfPrintingFrame : public FrameUnderTest {
protected:
    const QString pdf = dir.path() + "/out.pdf";

private:
    test::ScopedEnvironment printTarget{"TARQUL_PRINT_PDF", pdf.toStdString()};
};

} // namespace tarquel
