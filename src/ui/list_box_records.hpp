#pragma once

#include <windows.h>

#include <string>
#include <type_traits>

#include "model/record_list.hpp"
#include "window/window_terms.hpp"

namespace quorvex::ui {

// A record list over a sorted list box. Each entry's text is its record's
// name (and an override's or abstract method's mark) and its item data the record's address: the entry owns the record
// from Attach until Detach. This object is only a view; the list box holds
// everything.
template <typename Record>
class ListBoxRecordList final : public RecordList<Record> {
public:
    explicit ListBoxRecordList(HWND list) noexcept : list_(list) {}

    std::optional<std::size_t> AddEntry(const Record& record) override {
        // A copy up to the terminator, never past the name's field.
        std::string text(FieldText(record.name));
        if constexpr (std::is_same_v<Record, MethodRecord>) {
            if (record.kind == MethodKind::Override) text += kOverrideMark;
            if (record.kind == MethodKind::Abstract) text += kAbstractMark;
        }
        const LRESULT index = Send(LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(text.c_str()));
        if (index < 0) return std::nullopt;  // LB_ERR or LB_ERRSPACE
        return static_cast<std::size_t>(index);
    }

    void Attach(std::size_t index, std::unique_ptr<Record> record) override {
        if (Send(LB_SETITEMDATA, index, reinterpret_cast<LPARAM>(record.get())) != LB_ERR) record.release();
    }

    std::size_t Count() const override {
        const LRESULT count = Send(LB_GETCOUNT, 0, 0);
        return count > 0 ? static_cast<std::size_t>(count) : 0;
    }

    Record* RecordAt(std::size_t index) const override {
        const LRESULT data = Send(LB_GETITEMDATA, index, 0);
        if (data == LB_ERR) return nullptr;
        return reinterpret_cast<Record*>(data);
    }

    std::optional<std::size_t> SelectedIndex() const override {
        const LRESULT index = Send(LB_GETCURSEL, 0, 0);
        if (index == LB_ERR) return std::nullopt;
        return static_cast<std::size_t>(index);
    }

    std::unique_ptr<Record> Detach(std::size_t index) override {
        Record* record = RecordAt(index);
        if (record) Send(LB_SETITEMDATA, index, 0);
        return std::unique_ptr<Record>(record);
    }

    void RemoveEntry(std::size_t index) override { Send(LB_DELETESTRING, index, 0); }

private:
    LRESULT Send(UINT message, std::size_t wParam, LPARAM lParam) const {
        return SendMessageA(list_, message, static_cast<WPARAM>(wParam), lParam);
    }
    HWND list_;
};

}  // namespace quorvex::ui
