#pragma once

#include <QString>

#include <typeinfo>

// Readable name of a C++ type for error messages.
QString demangledTypeName(const std::type_info& type);

template <class T> QString typeName() { return demangledTypeName(typeid(T)); }
