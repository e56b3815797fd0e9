// SPDX-FileCopyrightText: 2026 The Numerillo developers <numerillo@numerillo.invalid>
// SPDX-License-Identifier: GPL-3.0-or-later

// Asks Windows' UI Automation, as a screen reader does, what the program's
// window holds: every element under the top-level window of the given
// title, one JSON object a line, with what UI Automation answered for it
// and what it did not.
//
//   uia-dump TITLE OUTPUT
//
// Written to a file: a Windows program's standard output through Wine's
// pipe may be lost when it ends. Exits 0 when the window was found and
// asked, 1 otherwise.

#include <windows.h>
// windows.h first: the UI Automation headers need its types.
#include <uiautomation.h>

#include <cstdio>
#include <string>

namespace {

std::string utf8(const wchar_t *text)
{
    if (!text)
        return {};
    const int size = WideCharToMultiByte(CP_UTF8, 0, text, -1, nullptr, 0, nullptr, nullptr);
    std::string out(size > 0 ? size - 1 : 0, '\0');
    if (size > 1)
        WideCharToMultiByte(CP_UTF8, 0, text, -1, out.data(), size, nullptr, nullptr);
    return out;
}

std::string json(const std::string &text)
{
    std::string out = "\"";
    for (const char c : text) {
        if (c == '"' || c == '\\')
            out += '\\';
        if (static_cast<unsigned char>(c) < 0x20) {
            char escaped[8];
            std::snprintf(escaped, sizeof escaped, "\\u%04x", c);
            out += escaped;
            continue;
        }
        out += c;
    }
    return out + '"';
}

// A string property, or JSON null where UI Automation gave none.
template<class Getter>
std::string stringProperty(Getter getter)
{
    BSTR value = nullptr;
    std::string out = "null";
    if (SUCCEEDED(getter(&value)) && value)
        out = json(utf8(value));
    SysFreeString(value);
    return out;
}

template<class Getter>
std::string boolProperty(Getter getter)
{
    BOOL value = FALSE;
    if (FAILED(getter(&value)))
        return "null";
    return value ? "true" : "false";
}

std::string controlType(IUIAutomationElement *element)
{
    CONTROLTYPEID type = 0;
    if (FAILED(element->get_CurrentControlType(&type)))
        return "null";
    switch (type) {
    case UIA_ButtonControlTypeId:
        return "\"Button\"";
    case UIA_EditControlTypeId:
        return "\"Edit\"";
    case UIA_TextControlTypeId:
        return "\"Text\"";
    case UIA_GroupControlTypeId:
        return "\"Group\"";
    case UIA_ImageControlTypeId:
        return "\"Image\"";
    case UIA_WindowControlTypeId:
        return "\"Window\"";
    case UIA_PaneControlTypeId:
        return "\"Pane\"";
    case UIA_CustomControlTypeId:
        return "\"Custom\"";
    case UIA_TableControlTypeId:
        return "\"Table\"";
    case UIA_DataItemControlTypeId:
        return "\"DataItem\"";
    default:
        return std::to_string(type);
    }
}

std::string rectangle(IUIAutomationElement *element)
{
    RECT r{};
    if (FAILED(element->get_CurrentBoundingRectangle(&r)))
        return "null";
    return "[" + std::to_string(r.left) + "," + std::to_string(r.top) + ","
           + std::to_string(r.right - r.left) + "," + std::to_string(r.bottom - r.top) + "]";
}

// The text of an edit box, through its Value pattern, where it has one.
std::string value(IUIAutomationElement *element)
{
    IUIAutomationValuePattern *pattern = nullptr;
    if (FAILED(element->GetCurrentPatternAs(UIA_ValuePatternId, IID_IUIAutomationValuePattern,
                                            reinterpret_cast<void **>(&pattern)))
        || !pattern)
        return "null";
    BSTR text = nullptr;
    std::string out = "null";
    if (SUCCEEDED(pattern->get_CurrentValue(&text)) && text)
        out = json(utf8(text));
    SysFreeString(text);
    pattern->Release();
    return out;
}

std::string describe(IUIAutomationElement *e)
{
    std::string out = "{\"name\":" + stringProperty([e](BSTR *v) { return e->get_CurrentName(v); });
    out += ",\"automationId\":"
           + stringProperty([e](BSTR *v) { return e->get_CurrentAutomationId(v); });
    out += ",\"type\":" + controlType(e);
    out += ",\"help\":" + stringProperty([e](BSTR *v) { return e->get_CurrentHelpText(v); });
    out += ",\"enabled\":" + boolProperty([e](BOOL *v) { return e->get_CurrentIsEnabled(v); });
    out += ",\"offscreen\":" + boolProperty([e](BOOL *v) { return e->get_CurrentIsOffscreen(v); });
    out += ",\"focusable\":"
           + boolProperty([e](BOOL *v) { return e->get_CurrentIsKeyboardFocusable(v); });
    out +=
        ",\"focused\":" + boolProperty([e](BOOL *v) { return e->get_CurrentHasKeyboardFocus(v); });
    out += ",\"rect\":" + rectangle(e) + ",\"value\":" + value(e) + "}";
    return out;
}

// Every element under the window, one JSON object a line; empty where UI
// Automation could not walk it. Each property asked for crosses to the
// program and back: under Wine a window's whole description takes seconds.
std::string snapshot(IUIAutomation *automation, HWND window)
{
    IUIAutomationElement *root = nullptr;
    IUIAutomationCondition *all = nullptr;
    IUIAutomationElementArray *found = nullptr;
    std::string out;
    if (SUCCEEDED(automation->ElementFromHandle(window, &root)) && root
        && SUCCEEDED(automation->CreateTrueCondition(&all))
        && SUCCEEDED(root->FindAll(TreeScope_Subtree, all, &found)) && found) {
        int length = 0;
        found->get_Length(&length);
        for (int i = 0; i < length; ++i) {
            IUIAutomationElement *element = nullptr;
            if (SUCCEEDED(found->GetElement(i, &element)) && element) {
                out += describe(element) + "\n";
                element->Release();
            }
        }
    }
    if (found)
        found->Release();
    if (all)
        all->Release();
    if (root)
        root->Release();
    return out;
}

} // namespace

int wmain(int argc, wchar_t *argv[])
{
    if (argc != 3) {
        std::fputs("usage: uia-dump TITLE OUTPUT\n", stderr);
        return 2;
    }
    FILE *out = _wfopen(argv[2], L"w");
    if (!out)
        return 2;
    HWND window = nullptr;
    for (int tries = 0; tries < 100 && !window; ++tries) {
        window = FindWindowW(nullptr, argv[1]);
        if (!window)
            Sleep(100);
    }
    CoInitializeEx(nullptr, COINIT_MULTITHREADED);
    IUIAutomation *automation = nullptr;
    const char *error = nullptr;
    if (!window)
        error = "no window of that title";
    else if (FAILED(CoCreateInstance(CLSID_CUIAutomation, nullptr, CLSCTX_INPROC_SERVER,
                                     IID_IUIAutomation, reinterpret_cast<void **>(&automation))))
        error = "no UI Automation client";
    const std::string elements = error ? std::string() : snapshot(automation, window);
    if (!error && elements.empty())
        error = "the window's elements could not be found";
    if (error)
        std::fprintf(out, "{\"error\":\"%s\"}\n", error);
    else
        std::fputs(elements.c_str(), out);
    if (automation)
        automation->Release();
    CoUninitialize();
    std::fclose(out);
    return error ? 1 : 0;
}
