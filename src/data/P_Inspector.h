#pragma once
#include <string>

/// Common base of the client and wire records and of some table rows: prints a record as its
/// JSON text (keys are the field names) for the network log.
class P_Inspector {
public:
    virtual ~P_Inspector() = default;
    /// The record as JSON text.
    virtual std::string ToString() const = 0;
    /// Writes `ToString` through `SLogger::Inspector` while the network logger's debug flag is
    /// set; otherwise does nothing (and builds no text).
    void print() const;

protected:
    P_Inspector() = default;
    P_Inspector(const P_Inspector&) = default;
    P_Inspector& operator=(const P_Inspector&) = default;
};

/// Declares the JSON printer of a record class; define it with P_INSPECTOR_DEFINE in its .cpp.
#define P_INSPECTOR_DECLARE() std::string ToString() const override;
#define P_INSPECTOR_DEFINE(Type) \
    std::string Type::ToString() const { return engine::ToJson(*this); }
