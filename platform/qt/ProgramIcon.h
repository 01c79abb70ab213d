#pragma once

// Inside the component layer only: the program's icon, built into it.

#include <QIcon>

QIcon ProgramIcon();
