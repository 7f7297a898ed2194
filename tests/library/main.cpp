// SPDX-License-Identifier: GPL-3.0-or-later
// The library tests, and the child process of the crash test: the same program started with
// --keep-guides-child <folder> keeps and deletes guides in that folder until it is killed.
#include <QCoreApplication>
#include <cstring>
#include <gtest/gtest.h>

int runKeepingChild(const QString& folder);

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    if (argc == 3 && std::strcmp(argv[1], "--keep-guides-child") == 0)
        return runKeepingChild(QString::fromLocal8Bit(argv[2]));
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
