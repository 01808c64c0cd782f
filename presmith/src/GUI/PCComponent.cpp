/*
 * Runs preset scans and conversions on a worker thread and shows their results. A click on a
 * button locks the controls and starts the worker and a timer; each tick then writes progress into
 * the info box, and when the driver reports the end it joins the worker, updates the tree or the
 * result boxes and unlocks the controls. Two flags steer the ticks: mScanning tells a running scan
 * from anything else, and mTreePending makes the next summary rebuild the tree. Tree rows point
 * straight into the converters' records, so the rows must go before a scan rewrites those records.
 */
#include "GUI/PCComponent.h"

#include "App/ProgramVersion.h"
#include "DeclarativeUI/Components/BrowserLauncher.h"
#include "GUI/TreeView.h"
#include "GUI/TreeViewItem.h"
#include "Log/CLog.h"
#include "Resources/Resources.h"
#include "core/PathHelpers.h"
#include "widgets/buttons/Button.h"

#include <map>
#include <stdexcept>

namespace Quindel
{
using JuceQuindelLib::Button;
using JuceQuindelLib::DeclarativeUI::SmartComponent;
using JuceQuindelLib::Ground::kGuiLog;

namespace
{
// The tree is installed with its root hidden, so this text names the root row without being
// displayed.
constexpr const char* kRootRowName = "Presets to convert";
constexpr const char* kFirstInfoText = "Click on scan to discover presets available for conversion";

std::string MakeSourceRoot()
{
    return CSingleton<Resources>::GetInstance()->GetProgramDataPath() + GetPathSeparator() + "Quindel";
}

// The destination lies inside the source root: the source ends in "Quindel", the destination in
// "Quindel", a separator and "Presets".
std::string MakeDestinationRoot()
{
    return MakeSourceRoot() + GetPathSeparator() + "Presets";
}

[[noreturn]] void ThrowMissingChild(const std::string& what)
{
    throw std::runtime_error("Failed to load mandatory component " + what);
}

// The descendant of that name, when it has the required type.
template <typename Child>
Child* FindChild(SmartComponent& panel, const char* name, const std::string& what)
{
    // A dynamic_cast of null gives null, so a missing child and one of the wrong type end in the
    // same exception.
    Child* const child = dynamic_cast<Child*>(panel.GetChild(name, true));
    if (child == nullptr)
        ThrowMissingChild(what);
    return child;
}

std::string Count(int count)
{
    return std::to_string(count);
}
} // namespace

std::unique_ptr<PCComponent> PCComponent::Create(const JuceQuindelLib::Ground::XmlNode&, const std::string& name)
{
    return std::make_unique<PCComponent>(name);
}

PCComponent::PCComponent(const std::string& name)
    : SmartComponent(name), ISmartComponentListener(name + "_listener"),
      mConverters(MakeSourceRoot(), MakeDestinationRoot())
{
}

// The thread must be joined here, because destroying a joinable std::thread ends the process. The
// timer stops first so that no tick runs during the teardown.
PCComponent::~PCComponent()
{
    stopTimer();
    // The pointers are still null when the panel is destroyed without its children having been
    // looked up, or after the lookup threw partway.
    for (Button* button : {mConvertButton, mScanButton})
        if (button != nullptr)
            button->RemoveListener(this);
    if (mTree != nullptr && mTree->GetRootItem() != nullptr)
        ForgetRows(*mTree->GetRootItem());
    // Must come before the join, which would otherwise wait for the whole remaining job.
    mConverters.RequestStop();
    // The jobs test the stop flag between two converters: this waits for the
    // running one, and a stopped conversion still rewrites the history.
    if (mWorker.joinable())
        mWorker.join();
}

// Handles the given row itself and then its subtree, depth first. It takes JUCE's base type
// because getSubItem returns that, and the cast picks out the rows that can have listeners.
void PCComponent::ForgetRows(juce::TreeViewItem& row)
{
    if (auto* const item = dynamic_cast<TreeViewItem*>(&row))
        item->RemoveListener(this);
    for (int index = 0; index < row.getNumSubItems(); ++index)
        ForgetRows(*row.getSubItem(index));
}

// All six mandatory children are looked up before any listener is added, so a throw leaves no
// registration behind.
void PCComponent::UpdateAfterChildrenLoading()
{
    mTree = FindChild<TreeView>(*this, kTreeName, "treeview");
    mConvertButton = FindChild<Button>(*this, kConvertName, "convert button");
    mScanButton = FindChild<Button>(*this, kScanName, "scan button");
    mInfoBox = FindChild<SmartComponent>(*this, kInfoBoxName, "info box");
    mWarningBox = FindChild<SmartComponent>(*this, kWarningBoxName, "warningbox");
    mErrorBox = FindChild<SmartComponent>(*this, kErrorBoxName, "errorbox");

    // The version label is optional: without it the panel still loads.
    if (SmartComponent* const version = GetChild(kVersionName, true))
        version->SetText(std::string("Version: ") + kProgramVersion);
    mScanButton->AddListener(this);
    mConvertButton->AddListener(this);
    // Nothing can be converted before a scan; SetJobRunning(false) enables the button when the
    // first scan has been shown.
    mConvertButton->setEnabled(false);
    SetBoxText(*mInfoBox, kFirstInfoText);
}

void PCComponent::onSmartComponentClicked(SmartComponent* component, const juce::MouseEvent&)
{
    if (component == nullptr)
        return;
    // A worker counts as running until timerCallback has joined it, even if its job has already
    // ended, because mWorker stays joinable until then.
    const bool isJobButton = component == mScanButton || component == mConvertButton;
    if (isJobButton && mWorker.joinable())
    {
        // A click queued before the buttons were disabled: a second thread
        // object cannot replace one that still runs.
        CSingleton<CLog>::GetInstance()->LogWarning(kGuiLog, "Ignored a click on ", component->getName().toStdString(),
                                                    " while a job runs");
        return;
    }
    if (component == mScanButton)
        StartScan();
    else if (component == mConvertButton)
        StartConversion();
    else if (dynamic_cast<TreeViewItem*>(component) != nullptr)
        ShowSelectedCount();
}

// The order matters: controls are locked and rows removed before the worker starts, and mScanning
// is set before the first tick can read it.
void PCComponent::StartScan()
{
    SetJobRunning(true);
    mScanning = true;
    HideBox(*mWarningBox);
    HideBox(*mErrorBox);
    // The scan clears and refills the records the rows point to.
    ClearTree();
    StartWorker(&Converters::ScanAll);
    startTimer(kTimerPeriodMs);
}

// Relies on mScanning and mTreePending both being false, as ShowTree leaves them after a scan, so
// that the ticks show conversion progress and the end shows the conversion result.
void PCComponent::StartConversion()
{
    SetJobRunning(true);
    // C, M and F count only this run.
    mConverters.ResetResults();
    StartWorker(&Converters::ConvertAll);
    mTree->repaint();
    startTimer(kTimerPeriodMs);
}

void PCComponent::ShowSelectedCount()
{
    SetBoxText(*mInfoBox, Count(mConverters.GetSelectedCount()) + " presets selected for conversion");
    HideBox(*mWarningBox);
    HideBox(*mErrorBox);
}

void PCComponent::StartWorker(void (Converters::*job)())
{
    // mWorker must not be joinable here: assigning to a joinable std::thread calls std::terminate.
    // The click handler's check and the join in timerCallback guarantee this.
    mWorker = mConverters.Start(job);
}

void PCComponent::SetJobRunning(bool running)
{
    mTree->SetClicksEnabled(!running);
    mConvertButton->setEnabled(!running);
    mScanButton->setEnabled(!running);
}

void PCComponent::timerCallback()
{
    if (mScanning)
    {
        // During a scan the selected count serves as the progress figure.
        SetBoxText(*mInfoBox, "Scanning presets. (" + Count(mConverters.GetSelectedCount()) + ")");
        // The worker is joined and the tree filled at the next tick.
        if (mConverters.IsFinished())
        {
            // A scan ends over two ticks. This one writes the last count and switches the flags;
            // the next, about 100 ms later, finds mScanning false and takes the branch that joins
            // and calls ShowSummary.
            mScanning = false;
            mTreePending = true;
        }
    }
    else if (mConverters.IsFinished())
    {
        // Joining comes before the summary, which reads the records the worker wrote, and makes
        // mWorker ready for the next job.
        if (mWorker.joinable())
            mWorker.join();
        ShowSummary();
        stopTimer();
    }
    else
    {
        SetBoxText(*mInfoBox, "Converting: " + Count(mConverters.GetConvertedCount()) + " / " +
                                  Count(mConverters.GetSelectedCount()));
    }
}

void PCComponent::ShowSummary()
{
    if (mTreePending)
        ShowTree();
    else
        ShowConversionResult();
    SetJobRunning(false);
}

void PCComponent::ShowTree()
{
    // The root has no record and no style: it only holds the instrument rows together.
    auto root = std::make_unique<TreeViewItem>(kRootRowName, nullptr);
    // The tree sorts its rows by name: this order decides nothing visible.
    mConverters.ForEachConverter(
        [this, &root](IConverter& varnet, IConverter& feldon, IConverter& corrin, auto&... others)
        {
            // Three converters are taken by name and the rest as a pack, which the fold expression
            // below expands into one call each.
            AddConverterItems(*root, corrin);
            AddConverterItems(*root, varnet);
            AddConverterItems(*root, feldon);
            (AddConverterItems(*root, others), ...);
        });
    // Installing the root also recomputes the check states of banks and instruments from their
    // presets.
    mTree->SetRootItem(std::move(root), false);
    SetBoxText(*mInfoBox, Count(mConverters.GetSelectedCount()) + " presets selected for conversion");
    HideBox(*mWarningBox);
    HideBox(*mErrorBox);
    // Cleared so that the next finished job, if it is a conversion, leads to ShowConversionResult;
    // the end of a scan sets it again.
    mTreePending = false;
}

void PCComponent::ShowConversionResult()
{
    // With 10 selected, 8 converted and 2 failed, the info box reads "8 / 10 presets successfully
    // converted" and the error box "Failed to convert 2 / 10 presets".
    const std::string selected = Count(mConverters.GetSelectedCount());
    mTree->repaint();
    SetBoxText(*mInfoBox,
               Count(mConverters.GetConvertedCount()) + " / " + selected + " presets successfully converted");
    // A box whose count is 0 keeps its visibility and text.
    if (const int modified = mConverters.GetModifiedCount(); modified > 0)
    {
        mWarningBox->setVisible(true);
        SetBoxText(*mWarningBox, Count(modified) + " / " + selected + " presets modified or renamed");
    }
    if (const int failed = mConverters.GetFailedCount(); failed > 0)
    {
        mErrorBox->setVisible(true);
        SetBoxText(*mErrorBox, "Failed to convert " + Count(failed) + " / " + selected + " presets");
    }
    // A run refused for another one over the same data folder converts nothing.
    if (const std::string& refusal = mConverters.GetRefusal(); !refusal.empty())
    {
        // Written last, so a refusal replaces any failure count in the same box.
        mErrorBox->setVisible(true);
        SetBoxText(*mErrorBox, refusal);
    }
}

// Builds instrument, bank and preset rows for one converter. The rows keep the addresses of the
// elements of its preset vector, so that vector must not grow or shrink while they exist.
void PCComponent::AddConverterItems(TreeViewItem& root, IConverter& converter)
{
    std::vector<ConvertedPreset>& presets = converter.GetPresets();
    if (presets.empty())
        return;
    const TreeStyle* const style = mTree->GetStyle();
    // The instrument's check box is the converter's own selection flag.
    auto instrument =
        std::make_unique<TreeViewItem>(converter.GetOldProductName(), &converter.GetInstrumentEntry(), style);
    // Grouping by name means a bank's presets need not be adjacent: banks A, B, A give two bank
    // rows, A with two presets and B with one.
    std::map<std::string, std::unique_ptr<TreeViewItem>> banks;
    for (ConvertedPreset& preset : presets)
    {
        std::unique_ptr<TreeViewItem>& bank = banks[preset.mBank];
        if (bank == nullptr)
        {
            // A bank has no record in the converter, so one is made to hold its check state. Its
            // initial selection does not matter, as SetRootItem recomputes it.
            mBankRecords.push_back(std::make_unique<ConvertedPreset>());
            bank = std::make_unique<TreeViewItem>(preset.mBank, mBankRecords.back().get(), style);
        }
        auto row = std::make_unique<TreeViewItem>(preset.mName, &preset, style);
        // Only preset rows ask the converter for their status; bank and instrument rows read it
        // from their own record.
        row->SetStatusSource(&converter);
        row->AddListener(this);
        bank->AddSubItemSorted(std::move(row));
    }
    for (auto& [name, bank] : banks)
    {
        bank->AddListener(this);
        instrument->AddSubItemSorted(std::move(bank));
    }
    instrument->AddListener(this);
    instrument->setOpen(true);
    root.AddSubItemSorted(std::move(instrument));
}

void PCComponent::ClearTree()
{
    // Before the first scan there is no root. Otherwise the panel unregisters while the rows still
    // exist, since the next step deletes them.
    if (mTree->GetRootItem() != nullptr)
        ForgetRows(*mTree->GetRootItem());
    mTree->SetRootItem(nullptr, false);
    // No row points to them any more.
    mBankRecords.clear();
}

void PCComponent::SetBoxText(SmartComponent& box, const std::string& text)
{
    box.SetText(text);
    box.repaint();
}

void PCComponent::HideBox(SmartComponent& box)
{
    box.setVisible(false);
    box.repaint();
}
} // namespace Quindel
