// A PDF file the printer path wrote, read back: its bytes whole, its pages and whether the first
// is wider than high.
#pragma once

#include <QByteArray>
#include <QRegularExpression>
#include <QString>
#include <fstream>
#include <sstream>
#include <string>

namespace pdftest {

inline std::string ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

struct PdfPages {
    int Count = 0;
    bool FirstLandscape = false;
};

inline PdfPages PagesOf(const std::string& bytes) {
    const QString pdf = QString::fromLatin1(QByteArray::fromStdString(bytes));
    PdfPages pages;
    pages.Count = static_cast<int>(pdf.count(QRegularExpression("/Type\\s*/Page[^s]")));
    const QRegularExpressionMatch box =
        QRegularExpression("/MediaBox\\s*\\[\\s*0\\s+0\\s+([0-9.]+)\\s+([0-9.]+)").match(pdf);
    if (box.hasMatch()) pages.FirstLandscape = box.captured(1).toDouble() > box.captured(2).toDouble();
    return pages;
}

}  // namespace pdftest
