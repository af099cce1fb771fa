/*
 * Turns an expression's text into a tree of nodes and computes its value against a context. The
 * tokenizer holds one current token; the parser looks at it, advances with NextToken and builds
 * nodes from the leaves up. Errors are kept as state in the tokenizer and the parser, where the
 * first one stays, and null nodes carry the stop back up through the parser's calls. Evaluation
 * then walks the finished tree recursively, which is why the parser limits its height.
 */
#include "profile/economy/SimpleExpressionEngine.h"

#include <charconv>
#include <cstdio>

namespace SimpleExpressionEngine {

namespace {

// Plain range tests do not depend on the locale, and bytes above 0x7f, which are negative where
// char is signed, simply match none of them.
bool IsSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r'; }
bool IsDigit(char c) { return c >= '0' && c <= '9'; }
bool IsLetter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }

std::string AtColumn(int position, std::string_view message) {
    return "column " + std::to_string(position) + ": " + std::string(message);
}

std::string Printable(char c) {
    if (c > ' ' && c < 0x7f) return std::string("'") + c + "'";
    char buffer[8];
    // Without the step through unsigned char, a byte such as 0xE9 would be sign-extended where
    // char is signed and print as more than two digits.
    std::snprintf(buffer, sizeof buffer, "0x%02X", static_cast<unsigned>(static_cast<unsigned char>(c)));
    return std::string("byte ") + buffer;
}

// One more than the tallest argument: for f(1, 2 + 3) the sum has height 2, so the call has 3. The
// constructor calls this for its base class, before the arguments are moved into the member.
int CallHeight(const std::vector<std::unique_ptr<Node>>& arguments) {
    int height = 1;
    for (const auto& argument : arguments) height = std::max(height, argument->Height() + 1);
    return height;
}

}  // namespace

std::string_view ToString(Token token) {
    switch (token) {
        case Token::Eof:
            return "EOF";
        case Token::Add:
            return "Add";
        case Token::Subtract:
            return "Subtract";
        case Token::Multiply:
            return "Multiply";
        case Token::Divide:
            return "Divide";
        case Token::OpenParens:
            return "OpenParens";
        case Token::CloseParens:
            return "CloseParens";
        case Token::Comma:
            return "Comma";
        case Token::Identifier:
            return "Identifier";
        case Token::Number:
            return "Number";
    }
    return "?";
}

// ---- Tokenizer

Tokenizer::Tokenizer(std::string_view text) : _text(text) {
    if (text.size() > static_cast<size_t>(kMaxTextLength)) {
        Fail(kMaxTextLength, "expression is longer than " + std::to_string(kMaxTextLength) + " characters");
        return;
    }
    // NextChar increments first, so starting at -1 makes it load character 0.
    _index = -1;
    NextChar();
    NextToken();
}

void Tokenizer::NextChar() {
    ++_index;
    // The 0 past the end is only a filler. The end is recognised by _index, because a NUL may also
    // occur inside the text.
    _currentChar = _index < static_cast<int>(_text.size()) ? _text[_index] : 0;
}

// Moves the token start to the fault and makes the token Eof, so the parser's loops end. A later
// failure does not replace the stored error.
void Tokenizer::Fail(int index, std::string message) {
    _tokenStart = index;
    _currentToken = Token::Eof;
    if (!_error) _error = SyntaxError{AtColumn(index + 1, message), index + 1};
}

void Tokenizer::NextToken() {
    // After an error the token stays Eof, however often the parser advances.
    if (_error) return;
    const int size = static_cast<int>(_text.size());
    while (_index < size && IsSpace(_currentChar)) NextChar();
    _tokenStart = _index;
    if (_index >= size) {
        _currentToken = Token::Eof;
        return;
    }

    const char c = _currentChar;
    switch (c) {
        case '(':
            _currentToken = Token::OpenParens;
            break;
        case ')':
            _currentToken = Token::CloseParens;
            break;
        case '*':
            _currentToken = Token::Multiply;
            break;
        case '+':
            _currentToken = Token::Add;
            break;
        case ',':
            _currentToken = Token::Comma;
            break;
        case '-':
            _currentToken = Token::Subtract;
            break;
        case '/':
            _currentToken = Token::Divide;
            break;
        default:
            break;
    }
    if (c == '(' || c == ')' || c == '*' || c == '+' || c == ',' || c == '-' || c == '/') {
        NextChar();
        return;
    }

    if (IsDigit(c) || c == '.') {
        // A point right after a point starts the next number, so "1..2" is two numbers while
        // "1.2.3" is one run that does not convert.
        bool afterPoint = false;
        while (_index < size && (IsDigit(_currentChar) || (_currentChar == '.' && !afterPoint))) {
            afterPoint = _currentChar == '.';
            NextChar();
        }
        const std::string_view run = _text.substr(_tokenStart, _index - _tokenStart);
        double value = 0.0;
        // from_chars stops at the first character it can't use, so for "1.2.3" it ends after "1.2"
        // and the comparison with the end of the run below rejects it. A lone "." does not convert
        // at all. Exponents are not part of a run: "1e5" is the number 1 followed by the
        // identifier e5.
        const auto [end, ec] = std::from_chars(run.data(), run.data() + run.size(), value);
        if (ec == std::errc::result_out_of_range) {
            Fail(_tokenStart, "number '" + std::string(run) + "' is out of range");
            return;
        }
        if (ec != std::errc() || end != run.data() + run.size()) {
            Fail(_tokenStart, "'" + std::string(run) + "' is not a number");
            return;
        }
        _number = value;
        _currentToken = Token::Number;
        return;
    }

    if (IsLetter(c) || c == '_') {
        while (_index < size && (IsLetter(_currentChar) || IsDigit(_currentChar) || _currentChar == '_')) NextChar();
        _identifier.assign(_text.substr(_tokenStart, _index - _tokenStart));
        _currentToken = Token::Identifier;
        return;
    }

    Fail(_index, "Unexpected character " + Printable(c));
}

// ---- Nodes

NodeFunctionCall::NodeFunctionCall(std::string functionName, std::vector<std::unique_ptr<Node>> arguments, int position)
    : Node(CallHeight(arguments)),
      _functionName(std::move(functionName)),
      _arguments(std::move(arguments)),
      _position(position) {}

engine::Result<double> NodeNumber::Eval(IContext&) const { return _number; }

engine::Result<double> NodeVariable::Eval(IContext& ctx) const {
    const std::optional<double> value = ctx.ResolveVariable(_variableName);
    if (!value) return engine::Fail(AtColumn(_position, "unknown variable '" + _variableName + "'"));
    return *value;
}

engine::Result<double> NodeUnary::Eval(IContext& ctx) const {
    engine::Result<double> rhs = _rhs->Eval(ctx);
    if (!rhs) return rhs;
    return -*rhs;
}

engine::Result<double> NodeBinary::Eval(IContext& ctx) const {
    // The left side is evaluated first and its failure skips the right side. The order matters
    // when context functions have effects, such as random draws.
    engine::Result<double> lhs = _lhs->Eval(ctx);
    if (!lhs) return lhs;
    engine::Result<double> rhs = _rhs->Eval(ctx);
    if (!rhs) return rhs;
    switch (_op) {
        case Token::Add:
            return *lhs + *rhs;
        case Token::Subtract:
            return *lhs - *rhs;
        case Token::Multiply:
            return *lhs * *rhs;
        // Divide lands here; the parser builds this node with the four arithmetic tokens only.
        default:
            return *lhs / *rhs;
    }
}

engine::Result<double> NodeFunctionCall::Eval(IContext& ctx) const {
    std::vector<double> values;
    values.reserve(_arguments.size());
    // Arguments are evaluated from left to right, and the function is not called if one of them
    // fails.
    for (const auto& argument : _arguments) {
        engine::Result<double> value = argument->Eval(ctx);
        if (!value) return value;
        values.push_back(*value);
    }
    const std::optional<double> result = ctx.CallFunction(_functionName, values);
    if (!result) return engine::Fail(AtColumn(_position, "unknown function '" + _functionName + "'"));
    return *result;
}

// ---- Parser

ParseResult Parser::Parse(std::string_view text) {
    Tokenizer tokenizer(text);
    return Parse(tokenizer);
}

// Expects a tokenizer already standing on its first token, as the constructor leaves it.
ParseResult Parser::Parse(Tokenizer& tokenizer) {
    Parser parser(tokenizer);
    NodePtr root = parser.ParseExpression();
    ParseResult result;
    // The tokenizer stops at a bad character and the parser then sees only its Eof, so
    // the tokenizer's error is the first one.
    if (tokenizer.Error()) {
        // This must be tested even when a root exists: "1 $" yields a complete node for 1,
        // followed by the Eof that the bad character caused.
        result.error = *tokenizer.Error();
    } else if (parser._error) {
        result.error = *parser._error;
    } else {
        result.root = std::move(root);
    }
    return result;
}

// The column is that of the current token, so callers must fail before they advance past the token
// at fault.
void Parser::Fail(std::string message) {
    if (_error) return;
    const int position = _tokenizer.Position();
    _error = SyntaxError{AtColumn(position, message), position};
}

// Catches height that _nesting does not see. A chain such as 1 + 1 + 1 is built in a loop without
// recursion, yet each operator adds a level: 64 terms reach height 64 and pass, a 65th is refused.
// The node must not be null.
Parser::NodePtr Parser::Checked(NodePtr node) {
    if (node->Height() > kMaxDepth) {
        Fail("expression is nested deeper than " + std::to_string(kMaxDepth) + " levels");
        return nullptr;
    }
    return node;
}

Parser::NodePtr Parser::ParseExpression() {
    NodePtr node = ParseAddSubtract();
    if (!node) return nullptr;
    // Catches leftovers after a complete expression, as in "2 3" or "1)".
    if (_tokenizer.Token() != Token::Eof) {
        Fail("Unexpected characters at end of expression");
        return nullptr;
    }
    return node;
}

Parser::NodePtr Parser::ParseAddSubtract() {
    NodePtr lhs = ParseMultiplyDivide();
    // Each result becomes the next left operand, so 8 - 3 - 2 is (8 - 3) - 2 = 3. A null from
    // Checked also ends the loop.
    while (lhs && (_tokenizer.Token() == Token::Add || _tokenizer.Token() == Token::Subtract)) {
        const Token op = _tokenizer.Token();
        _tokenizer.NextToken();
        NodePtr rhs = ParseMultiplyDivide();
        if (!rhs) return nullptr;
        lhs = Checked(std::make_unique<NodeBinary>(std::move(lhs), std::move(rhs), op));
    }
    return lhs;
}

// Being called for each operand of + and - is what gives * and / precedence: in 2 + 3 * 4 the
// right operand arrives here as 3 * 4, giving 14.
Parser::NodePtr Parser::ParseMultiplyDivide() {
    NodePtr lhs = ParseUnary();
    while (lhs && (_tokenizer.Token() == Token::Multiply || _tokenizer.Token() == Token::Divide)) {
        const Token op = _tokenizer.Token();
        _tokenizer.NextToken();
        NodePtr rhs = ParseUnary();
        if (!rhs) return nullptr;
        lhs = Checked(std::make_unique<NodeBinary>(std::move(lhs), std::move(rhs), op));
    }
    return lhs;
}

// Plus signs are skipped in a loop and cost no depth, while each minus recurses and counts as a
// level. The operand is a unary and not a product, so -2 * 3 is (-2) * 3.
Parser::NodePtr Parser::ParseUnary() {
    while (_tokenizer.Token() == Token::Add) _tokenizer.NextToken();
    if (_tokenizer.Token() != Token::Subtract) return ParseLeaf();

    _tokenizer.NextToken();
    // Tested before recursing, since Checked sees a node only after the recursion has returned.
    if (_nesting >= kMaxDepth) {
        Fail("expression is nested deeper than " + std::to_string(kMaxDepth) + " levels");
        return nullptr;
    }
    ++_nesting;
    NodePtr rhs = ParseUnary();
    --_nesting;
    if (!rhs) return nullptr;
    return Checked(std::make_unique<NodeUnary>(std::move(rhs)));
}

Parser::NodePtr Parser::ParseLeaf() {
    const Token token = _tokenizer.Token();
    if (token == Token::Number) {
        NodePtr node = std::make_unique<NodeNumber>(_tokenizer.Number());
        _tokenizer.NextToken();
        return node;
    }

    if (token == Token::OpenParens || token == Token::Identifier) {
        // A name is tested before it is known to be a call, so at the limit a plain variable is
        // refused too, while a number still passes.
        if (_nesting >= kMaxDepth) {
            Fail("expression is nested deeper than " + std::to_string(kMaxDepth) + " levels");
            return nullptr;
        }
    }

    if (token == Token::OpenParens) {
        _tokenizer.NextToken();
        ++_nesting;
        // ParseExpression would not do here, as it insists on Eof after the expression.
        // Parentheses make no node, so _nesting alone bounds them.
        NodePtr node = ParseAddSubtract();
        --_nesting;
        if (!node) return nullptr;
        if (_tokenizer.Token() != Token::CloseParens) {
            Fail("Missing close parenthesis");
            return nullptr;
        }
        _tokenizer.NextToken();
        return node;
    }

    if (token == Token::Identifier) {
        // Name and column are copied now because the next NextToken may overwrite both.
        std::string name = _tokenizer.Identifier();
        const int position = _tokenizer.Position();
        _tokenizer.NextToken();
        if (_tokenizer.Token() != Token::OpenParens) return std::make_unique<NodeVariable>(std::move(name), position);

        _tokenizer.NextToken();
        ++_nesting;
        std::vector<NodePtr> arguments;
        while (true) {
            // At least one argument is required: in "f()" the leaf parser meets the closing
            // parenthesis and fails, and "f(1,)" fails the same way.
            NodePtr argument = ParseAddSubtract();
            if (!argument) {
                --_nesting;
                return nullptr;
            }
            arguments.push_back(std::move(argument));
            if (_tokenizer.Token() != Token::Comma) break;
            _tokenizer.NextToken();
        }
        --_nesting;
        if (_tokenizer.Token() != Token::CloseParens) {
            Fail("Missing close parenthesis");
            return nullptr;
        }
        _tokenizer.NextToken();
        return Checked(std::make_unique<NodeFunctionCall>(std::move(name), std::move(arguments), position));
    }

    // Also reached when an operand is absent: "1 +" reports "Unexpected token: EOF".
    Fail("Unexpected token: " + std::string(ToString(token)));
    return nullptr;
}

// The tree lives only for this call, so repeated evaluation of one text is cheaper through
// Parser::Parse and a kept root.
engine::Result<double> Evaluate(std::string_view text, IContext& ctx) {
    const ParseResult parsed = Parser::Parse(text);
    if (!parsed.ok()) return engine::Fail(parsed.error.message);
    return parsed.root->Eval(ctx);
}

}  // namespace SimpleExpressionEngine
