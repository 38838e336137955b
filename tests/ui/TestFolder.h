// A temporary folder of test files, and the working directory put back after each test.
#pragma once

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <string>
#include <vector>

class TestFolder {
public:
    TestFolder() { QVERIFY(dir_.isValid()); }

    std::string Path() const { return dir_.path().toStdString(); }
    std::string Path(const std::string& name) const { return Path() + "/" + name; }

    void Write(const std::string& name, const std::vector<std::uint8_t>& bytes = {}) const {
        QFile file(QString::fromStdString(Path(name)));
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(reinterpret_cast<const char*>(bytes.data()), static_cast<qint64>(bytes.size()));
    }
    void MakeFolder(const std::string& name) const {
        QVERIFY(QDir().mkpath(QString::fromStdString(Path(name))));
    }

private:
    QTemporaryDir dir_;
};

// Restores the process's working directory, which the browsing lists move.
class WorkingDirectoryKeeper {
public:
    WorkingDirectoryKeeper() : saved_(QDir::currentPath()) {}
    ~WorkingDirectoryKeeper() { QDir::setCurrent(saved_); }

private:
    QString saved_;
};
