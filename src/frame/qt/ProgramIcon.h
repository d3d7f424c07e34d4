// The program's icon (icon 300): a sheet of text with a pencil across it,
// drawn for each size so that small sizes stay sharp rather than scaled.
#pragma once

#include <QIcon>

namespace tarquel {

QIcon ProgramIcon();

} // namespace tarquel
