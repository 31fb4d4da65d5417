#pragma once

#include <exception>
#include <stdexcept>
#include <string>

enum class V2rayParserErrorType { parseURI };

// The one failure a share link can cause, whatever went wrong inside.
class V2rayParserError : public std::exception {
public:
    explicit V2rayParserError(V2rayParserErrorType type = V2rayParserErrorType::parseURI)
        : m_type(type) {}

    V2rayParserErrorType type() const { return m_type; }
    const char* what() const noexcept override { return "V2rayParserError: Error parsing the uri."; }

private:
    V2rayParserErrorType m_type;
};

// Raised inside the link kinds; parse() turns it into V2rayParserError.
class InvalidUrlError : public std::runtime_error {
public:
    InvalidUrlError()
        : std::runtime_error("url is invalid") {}
};
