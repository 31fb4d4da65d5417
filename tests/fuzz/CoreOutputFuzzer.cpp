// libFuzzer target: any bytes as a core's error output, arriving in pieces of any size. Every line comes out
// whole or cut at the cap, none longer, none with its end in it, in order, and nothing else comes out.
#include "CoreOutputLines.h"

#include "FuzzCheck.h"

#include <QList>

#include <cstddef>
#include <cstdint>
#include <utility>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 2)
        return 0;
    const qsizetype cap = data[0] + 1; // small caps, so short inputs reach them
    const qsizetype piece = data[1] + 1;
    const QByteArray output(reinterpret_cast<const char*>(data + 2), static_cast<qsizetype>(size - 2));

    std::vector<std::pair<QByteArray, bool>> lines;
    CoreOutputLines reader(cap);
    for (qsizetype from = 0; from < output.size(); from += piece)
        reader.feed(output.mid(from, piece), [&](const QByteArray& line, bool cut) { lines.emplace_back(line, cut); });

    // What should come out: each ended line, whole or cut; a line without an end only once it is cut.
    std::vector<std::pair<QByteArray, bool>> expected;
    const QList<QByteArray> parts = output.split('\n');
    for (qsizetype i = 0; i < parts.size(); ++i) {
        const bool ended = i + 1 < parts.size();
        if (parts[i].size() > cap)
            expected.emplace_back(parts[i].left(cap), true);
        else if (ended)
            expected.emplace_back(parts[i], false);
    }
    fuzzCheck(lines == expected);
    for (const auto& [line, cut] : lines)
        fuzzCheck(line.size() <= cap && !line.contains('\n'));
    return 0;
}
