// The faults that end a calculation. Each carries exactly one message text,
// which is all of a fault that ever reaches the user.
#pragma once

#include <string>
#include <string_view>

namespace stvor {

class Exception {
public:
    explicit Exception(std::string message) : message_(std::move(message)) {}
    virtual ~Exception() = default;
    const std::string& Message() const noexcept { return message_; }
    // The class name as the user sees it in an unhandled-fault report.
    virtual const char* ClassName() const noexcept { return "Exception"; }

private:
    std::string message_;
};

// A field's text is not a number.
class EConvertError : public Exception {
public:
    using Exception::Exception;
    const char* ClassName() const noexcept override { return "EConvertError"; }
};

// Faults that the floating-point unit reports.
class EExternal : public Exception {
public:
    using Exception::Exception;
    const char* ClassName() const noexcept override { return "EExternal"; }
};

class EMathError : public EExternal {
public:
    using EExternal::EExternal;
    const char* ClassName() const noexcept override { return "EMathError"; }
};

class EZeroDivide : public EMathError {
public:
    EZeroDivide() : EMathError("Floating point division by zero") {}
    const char* ClassName() const noexcept override { return "EZeroDivide"; }
};

class EInvalidOp : public EMathError {
public:
    EInvalidOp() : EMathError("Invalid floating point operation") {}
    const char* ClassName() const noexcept override { return "EInvalidOp"; }
};

class EOverflow : public EMathError {
public:
    EOverflow() : EMathError("Floating point overflow") {}
    const char* ClassName() const noexcept override { return "EOverflow"; }
};

// A fault's message as the user is shown it, in a fault box or on a terminal:
// a full stop is appended when the last byte lies above '.' (0x2E), so a
// letter, a digit, a colon or a question mark gets one (and so does the last
// byte of any character outside ASCII), while a full stop, a blank, a
// parenthesis, a comma, a hyphen or an exclamation mark ends the text as it
// is. An empty message stays empty.
std::string WithFullStop(std::string_view message);

// The conversion fault for a field's whole text, exactly as it stands.
[[noreturn]] void ThrowNotAValidNumber(std::string_view text);

} // namespace stvor
