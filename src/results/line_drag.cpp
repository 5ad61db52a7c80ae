#include "results/line_drag.h"

#include <windows.h>

#include <ole2.h>

#include "results/found_line.h"
#include "results/line_action.h"
#include "results/results_window.h"
#include "winlayer/com_owner.h"
#include "winlayer/message_count.h"
#include "winlayer/shell_item.h"
#include "winlayer/wide_text.h"

namespace results {
namespace {

// What the drag asks the program while it goes on: it lives on the stack for the length of one
// drag, so counting references is all its release does.
class LineDropSource final : public IDropSource {
public:
    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** object) override {
        if (iid == IID_IUnknown || iid == IID_IDropSource) {
            *object = static_cast<IDropSource*>(this);
            AddRef();
            return S_OK;
        }
        *object = nullptr;
        return E_NOINTERFACE;
    }
    ULONG STDMETHODCALLTYPE AddRef() override { return ++references_; }
    ULONG STDMETHODCALLTYPE Release() override { return --references_; }

    // Escape or the other button gives the drag up; letting go of the left button drops.
    HRESULT STDMETHODCALLTYPE QueryContinueDrag(BOOL escapePressed, DWORD keys) override {
        if (escapePressed || (keys & MK_RBUTTON) != 0) {
            return DRAGDROP_S_CANCEL;
        }
        return (keys & MK_LBUTTON) == 0 ? DRAGDROP_S_DROP : S_OK;
    }
    HRESULT STDMETHODCALLTYPE GiveFeedback(DWORD) override { return DRAGDROP_S_USEDEFAULTCURSORS; }

private:
    ULONG references_ = 1;
};

} // namespace

void dragFoundLine(int position) {
    const LineAction action;
    LineItem item;
    if (!action.started() || !lineItemAt(position, item) || !itemStillThere(item)) {
        return;
    }
    const winlayer::ShellItem shellItem(winlayer::toWide(item.path));
    winlayer::ComOwner<IDataObject> data;
    if (!shellItem.uiObject(resultsDialog, IID_IDataObject, data)) {
        return;
    }
    LineDropSource source;
    DWORD effect = DROPEFFECT_NONE;
    DoDragDrop(data.get(), &source, DROPEFFECT_COPY | DROPEFFECT_MOVE | DROPEFFECT_LINK, &effect);
    winlayer::noteMessageTaken();
}

} // namespace results
