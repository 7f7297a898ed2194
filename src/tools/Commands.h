// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QStringList>

// Each sub-command of brightleaf-guide: args are the words after the command's name. Returns the exit
// status: 0 done, 1 a problem with the input (said on standard error), 2 a usage error.
int runToc(const QStringList& args);
int runHtml(const QStringList& args);
int runPage(const QStringList& args);
int runCatalogue(const QStringList& args);
int runName(const QStringList& args);
int runValidate(const QStringList& args);
