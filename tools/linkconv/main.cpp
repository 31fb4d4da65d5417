// linkconv LINK, or the link on standard input: prints the core configuration the link turns into.
#include "V2rayParser.h"
#include "V2rayParserError.h"

#include <cstdio>
#include <iostream>
#include <iterator>
#include <string>

int main(int argc, char** argv) {
    if (argc > 2) {
        std::fputs("usage: linkconv [LINK]   (without LINK the link is read from standard input)\n", stderr);
        return 2;
    }
    std::string link;
    if (argc == 2) {
        link = argv[1];
    } else {
        link.assign(std::istreambuf_iterator<char>(std::cin), std::istreambuf_iterator<char>());
        // The line break that echo and editors add is not part of the link.
        while (!link.empty() && (link.back() == '\n' || link.back() == '\r'))
            link.pop_back();
    }
    try {
        V2rayParser parser;
        parser.parse(link);
        const std::string configuration = parser.json();
        std::fwrite(configuration.data(), 1, configuration.size(), stdout);
        std::fputc('\n', stdout);
        return std::fflush(stdout) == 0 ? 0 : 2;
    } catch (const V2rayParserError& error) {
        std::fprintf(stderr, "%s\n", error.what());
        return 2;
    }
}
