#pragma once

#include <algorithm>
#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Result.h"

// The small arithmetic language of the chest tables' filters and modifiers: numbers,
// variables, + - * /, unary signs, parentheses and function calls. An expression reads
// nothing but what its context offers; comparisons and random draws are context functions.
namespace SimpleExpressionEngine {

// Texts longer than this are refused before tokenizing; table cells are a few dozen characters.
constexpr int kMaxTextLength = 4096;
// Bounds both the parser's recursion (parentheses, calls, signs) and the height of the tree,
// which Eval and the destructors walk recursively.
constexpr int kMaxDepth = 64;

enum class Token : int {
    Eof = 0,
    Add = 1,
    Subtract = 2,
    Multiply = 3,
    Divide = 4,
    OpenParens = 5,
    CloseParens = 6,
    Comma = 7,
    Identifier = 8,
    Number = 9,
};

// "EOF", "CloseParens", ...: the names the error messages use.
std::string_view ToString(Token token);

// A malformed expression: what is wrong and the 1-based column of the character or token at
// fault. The message starts with "column N: ".
struct SyntaxError {
    std::string message;
    int position = 0;
};

// What an expression may read. A name the context does not offer gives nullopt, which fails
// the evaluation with the name and its column; the context never sees the text itself.
class IContext {
public:
    virtual ~IContext() = default;
    virtual std::optional<double> ResolveVariable(std::string_view name) = 0;
    virtual std::optional<double> CallFunction(std::string_view name, std::span<const double> arguments) = 0;
};

// ASCII only: a character outside the language (an operator we lack, a quote, a non-ASCII
// byte, a NUL) stops the tokenizer with an error instead of being skipped.
class Tokenizer {
public:
    // Reads the first token.
    explicit Tokenizer(std::string_view text);

    void NextToken();

    SimpleExpressionEngine::Token Token() const { return _currentToken; }
    double Number() const { return _number; }
    const std::string& Identifier() const { return _identifier; }
    // 1-based column where the current token starts.
    int Position() const { return _tokenStart + 1; }
    // Set once the text holds something that is no token; the token is then Eof for good.
    const std::optional<SyntaxError>& Error() const { return _error; }

private:
    void NextChar();
    void Fail(int index, std::string message);

    std::string_view _text;
    int _index = 0;  // of _currentChar in _text
    char _currentChar = 0;
    int _tokenStart = 0;
    SimpleExpressionEngine::Token _currentToken = Token::Eof;
    double _number = 0.0;
    std::string _identifier;
    std::optional<SyntaxError> _error;
};

// Evaluation fails only through the context (an unknown name); arithmetic follows IEEE
// doubles: x / 0 is an infinity, 0 / 0 and inf - inf are NaN, overflow is an infinity.
class Node {
public:
    virtual ~Node() = default;
    virtual engine::Result<double> Eval(IContext& ctx) const = 0;
    // 1 for a leaf; the parser refuses trees higher than kMaxDepth.
    int Height() const { return _height; }

protected:
    explicit Node(int height) : _height(height) {}

private:
    int _height;
};

class NodeNumber final : public Node {
public:
    explicit NodeNumber(double number) : Node(1), _number(number) {}
    engine::Result<double> Eval(IContext& ctx) const override;

private:
    double _number;
};

class NodeVariable final : public Node {
public:
    NodeVariable(std::string variableName, int position)
        : Node(1), _variableName(std::move(variableName)), _position(position) {}
    engine::Result<double> Eval(IContext& ctx) const override;

private:
    std::string _variableName;
    int _position;
};

// The only unary operator is negation; a leading + makes no node.
class NodeUnary final : public Node {
public:
    explicit NodeUnary(std::unique_ptr<Node> rhs) : Node(rhs->Height() + 1), _rhs(std::move(rhs)) {}
    engine::Result<double> Eval(IContext& ctx) const override;

private:
    std::unique_ptr<Node> _rhs;
};

class NodeBinary final : public Node {
public:
    NodeBinary(std::unique_ptr<Node> lhs, std::unique_ptr<Node> rhs, SimpleExpressionEngine::Token op)
        : Node(std::max(lhs->Height(), rhs->Height()) + 1), _lhs(std::move(lhs)), _rhs(std::move(rhs)), _op(op) {}
    engine::Result<double> Eval(IContext& ctx) const override;

private:
    std::unique_ptr<Node> _lhs;
    std::unique_ptr<Node> _rhs;
    SimpleExpressionEngine::Token _op;  // Add, Subtract, Multiply or Divide
};

class NodeFunctionCall final : public Node {
public:
    NodeFunctionCall(std::string functionName, std::vector<std::unique_ptr<Node>> arguments, int position);
    engine::Result<double> Eval(IContext& ctx) const override;

private:
    std::string _functionName;
    std::vector<std::unique_ptr<Node>> _arguments;
    int _position;
};

// The root of a parsed expression, or the first syntax error.
struct ParseResult {
    std::unique_ptr<Node> root;
    SyntaxError error;
    bool ok() const { return root != nullptr; }
};

// Recursive descent, lowest precedence first: expression, add-subtract, multiply-divide,
// unary, leaf. Binary operators group from the left; signs bind tighter than * and /.
class Parser {
public:
    static ParseResult Parse(std::string_view text);
    static ParseResult Parse(Tokenizer& tokenizer);

private:
    explicit Parser(Tokenizer& tokenizer) : _tokenizer(tokenizer) {}

    using NodePtr = std::unique_ptr<Node>;
    NodePtr ParseExpression();
    NodePtr ParseAddSubtract();
    NodePtr ParseMultiplyDivide();
    NodePtr ParseUnary();
    NodePtr ParseLeaf();
    // The node, or null with an error once the tree grows higher than kMaxDepth.
    NodePtr Checked(NodePtr node);
    void Fail(std::string message);

    Tokenizer& _tokenizer;
    int _nesting = 0;  // parentheses, calls and signs open around the current token
    std::optional<SyntaxError> _error;
};

// Parses and evaluates in one go; a syntax error comes back as the failure's message.
engine::Result<double> Evaluate(std::string_view text, IContext& ctx);

}  // namespace SimpleExpressionEngine
