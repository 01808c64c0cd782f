// The waveform viewer over WAV files written for the test: folder order,
// widths in proportion to the lengths, the same and the empty path, files no
// format reads, the thumbnails drawn once they are loaded, and the double
// click that selects a column.
#include "ScreenTestSupport.h"

#include "Painting.h"

#include "DeclarativeUI/Signals/SignalConnector.h"
#include "DeclarativeUI/Signals/Signals.h"
#include "widgets/screens/WaveformViewer.h"

#include <juce_audio_formats/juce_audio_formats.h>

#include <cmath>

#include <unistd.h>

namespace Quindel::JuceQuindelLib::Testing
{
namespace
{
// Sample counts are written as fractions of this rate, so they read as durations: kRate / 4 is
// 11025 samples, or 0.25 s.
constexpr int kRate = 44100;

// A mono 16-bit WAV file of a 440 Hz sine.
void WriteWav(const std::string& path, int samples)
{
    const juce::File file(path);
    file.getParentDirectory().createDirectory();
    // A FileOutputStream opens an existing file at its end, so an old file would stay in front of
    // the new header.
    file.deleteFile();
    auto stream = std::make_unique<juce::FileOutputStream>(file);
    ASSERT_TRUE(stream->openedOk()) << path;
    juce::WavAudioFormat wav;
    std::unique_ptr<juce::AudioFormatWriter> writer(wav.createWriterFor(stream.get(), kRate, 1, 16, {}, 0));
    ASSERT_NE(writer, nullptr);
    // The writer owns the stream only once it has been created. Releasing after the null check
    // means that a failed creation still frees the stream here, and a successful one doesn't free
    // it twice.
    stream.release();
    // The buffer keeps at least one sample even for a length of 0. The write below still passes 0,
    // which leaves a valid WAV file without audio.
    juce::AudioBuffer<float> buffer(1, std::max(samples, 1));
    for (int i = 0; i < samples; ++i)
        buffer.setSample(0, i, 0.8f * std::sin(2.0f * juce::MathConstants<float>::pi * 440.0f * i / kRate));
    ASSERT_TRUE(writer->writeFromAudioSampleBuffer(buffer, 0, samples));
}

void WriteBytes(const std::string& path, const std::string& bytes)
{
    const juce::File file(path);
    file.getParentDirectory().createDirectory();
    // A failed ASSERT returns from this helper alone; the calling test or constructor goes on and
    // fails later on the file it lacks.
    ASSERT_TRUE(file.replaceWithData(bytes.data(), bytes.size()));
}

// Sends a text to the slot it is connected to.
class PathSource : public DeclarativeUI::Signals
{
public:
    // The text name is what SignalConnector looks up, so it must match the one given to Connect.
    PathSource() { RegisterSignal("Path", DeclarativeUI::kSignalString, &mPath); }
    DeclarativeUI::Signal<void(const std::string&)> mPath;
};

class WaveformViewerTest : public ScreenTest
{
protected:
    WaveformViewerTest()
    {
        // Byte order puts "B" before "a".
        WriteWav(Sounds("B.wav"), kRate / 4);
        // Together the four files last 1.75 s: 0.25, 1, 0 and 0.5. The column widths expected in
        // the tests follow from these lengths.
        WriteWav(Sounds("a.wav"), kRate);
        WriteWav(Sounds("c.wav"), 0);
        WriteWav(Sounds("d.wav"), kRate / 2);
        WriteBytes(Sounds("notes.txt"), "not audio");
        // A folder with an audio extension: the listing has to leave it out by its kind, as its
        // name would pass.
        juce::File(Sounds("sub.wav")).createDirectory();
        mViewer.setSize(700, 50);
    }

    std::string Sounds(const std::string& name) const { return mWidgets.PathOf("sounds/" + name); }

    // Pumps the message loop until every waveform with a length drew its
    // buffer; false after 10 s.
    bool WaitForThumbnails()
    {
        for (int round = 0; round < 1000; ++round)
        {
            bool drawn = true;
            for (int i = 0; i < mViewer.GetWaveformCount(); ++i)
                if (mViewer.GetWaveform(i).GetTotalLength() > 0.0 && mViewer.GetWaveform(i).GetBufferDrawCount() == 0)
                    drawn = false;
            // Also true at once for an empty viewer or one holding only waveforms of length 0, so
            // check the count first where that matters.
            if (drawn)
                return true;
            // Queued messages are delivered only while this thread runs the loop; a plain sleep
            // would hold them back for the whole wait.
            juce::MessageManager::getInstance()->runDispatchLoopUntil(10);
        }
        return false;
    }

    std::vector<std::string> Names() const
    {
        std::vector<std::string> names;
        // The component's name holds the file's path; the folder part is cut off, since it depends
        // on the environment.
        for (int i = 0; i < mViewer.GetWaveformCount(); ++i)
            names.push_back(juce::File(mViewer.GetWaveform(i).getName()).getFileName().toStdString());
        return names;
    }

    // The base class is built first and destroyed last, so the environment outlives the viewer.
    WaveformViewer mViewer{"viewer"};
};

TEST_F(WaveformViewerTest, AFolderShowsItsAudioFilesInByteOrderWithWidthsByLength)
{
    mViewer.FileChanged(mWidgets.PathOf("sounds"));
    EXPECT_EQ(Names(), (std::vector<std::string>{"B.wav", "a.wav", "c.wav", "d.wav"}));
    // 0.25 s, 1 s, nothing and 0.5 s of 1.75 s over 700 pixels.
    const juce::Rectangle<int> bounds[] = {{0, 0, 100, 50}, {100, 0, 400, 50}, {}, {500, 0, 200, 50}};
    // 700 pixels over 1.75 s make 400 per second: 0.25 s takes 100 and 1 s takes 400. The empty
    // c.wav keeps its index 2 but has the default rectangle at 0, 0, and d.wav starts at 500
    // straight after a.wav.
    for (int i = 0; i < 4; ++i)
    {
        EXPECT_EQ(mViewer.GetWaveform(i).getBounds(), bounds[i]) << i;
        EXPECT_EQ(mViewer.GetWaveform(i).GetIndex(), i);
        EXPECT_EQ(mViewer.GetWaveform(i).getParentComponent(), &mViewer);
    }
    EXPECT_TRUE(GuiErrors().empty());
}

TEST_F(WaveformViewerTest, TheSamePathTwiceDoesNothingAndAnEmptyPathEmpties)
{
    mViewer.FileChanged(mWidgets.PathOf("sounds"));
    // Kept for its address: finding the same object after the second call shows that the waveforms
    // weren't rebuilt.
    const Waveform* first = &mViewer.GetWaveform(0);
    mViewer.FileChanged(mWidgets.PathOf("sounds"));
    ASSERT_EQ(mViewer.GetWaveformCount(), 4);
    EXPECT_EQ(&mViewer.GetWaveform(0), first);

    mViewer.FileChanged("");
    EXPECT_EQ(mViewer.GetWaveformCount(), 0);
    EXPECT_EQ(mViewer.getNumChildComponents(), 0);
    EXPECT_EQ(mViewer.GetCurrentPath(), "");
}

TEST_F(WaveformViewerTest, TheSlotTakesAFileOnItsOwn)
{
    PathSource source;
    ASSERT_TRUE(DeclarativeUI::SignalConnector(&source, &mViewer).Connect("Path", "FileChanged"));
    source.mPath(Sounds("d.wav"));
    EXPECT_EQ(Names(), (std::vector<std::string>{"d.wav"}));
    // The only file has the whole length, so it fills the full width however short it is.
    EXPECT_EQ(mViewer.GetWaveform(0).getBounds(), juce::Rectangle<int>(0, 0, 700, 50));
    // A file no format knows adds nothing.
    source.mPath(Sounds("notes.txt"));
    // The count drops from 1 to 0: the d.wav shown before goes even though nothing replaces it.
    EXPECT_EQ(mViewer.GetWaveformCount(), 0);
}

TEST_F(WaveformViewerTest, AFileOfGarbageLeavesAnEmptyColumnAndOneLine)
{
    // The extension gets this file a column, unlike notes.txt, but its content has no WAV header
    // to read. Its length counts as 0, so good.wav gets all 700 pixels.
    WriteBytes(mWidgets.PathOf("mixed/bad.wav"), std::string(3000, '\x5a'));
    WriteWav(mWidgets.PathOf("mixed/good.wav"), kRate / 10);
    mViewer.FileChanged(mWidgets.PathOf("mixed"));
    ASSERT_EQ(Names(), (std::vector<std::string>{"bad.wav", "good.wav"}));
    EXPECT_EQ(mViewer.GetWaveform(0).GetTotalLength(), 0.0);
    EXPECT_TRUE(mViewer.GetWaveform(0).getBounds().isEmpty());
    EXPECT_EQ(mViewer.GetWaveform(1).getBounds(), juce::Rectangle<int>(0, 0, 700, 50));
    const std::vector<std::string> errors = GuiErrors();
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("Can't read the audio file " + mWidgets.PathOf("mixed/bad.wav")), std::string::npos);
    // The garbage file never draws a buffer; the wait ends because it skips waveforms of length 0.
    EXPECT_TRUE(WaitForThumbnails());
}

// A link to itself cannot be examined: the listing stops there.
TEST_F(WaveformViewerTest, AListingErrorIsLoggedAndKeepsWhatWasAdded)
{
    WriteWav(mWidgets.PathOf("looped/a.wav"), kRate / 10);
    WriteWav(mWidgets.PathOf("looped/b.wav"), kRate / 10);
    const std::string loop = mWidgets.PathOf("looped/loop");
    ASSERT_EQ(::symlink(loop.c_str(), loop.c_str()), 0);
    const std::string folder = mWidgets.PathOf("looped");
    mViewer.FileChanged(folder);
    const std::vector<std::string> errors = GuiErrors();
    ASSERT_EQ(errors.size(), 1u);
    // rfind with position 0 can match only at the start, so this tests a prefix.
    EXPECT_EQ(errors[0].rfind("WaveformViewer", 0), 0u) << errors[0];
    const std::string text = "[ Quindel::JuceQuindelLib::WaveformViewer::FileChanged ] an error occured while "
                             "trying to iter through the path: " +
                             folder;
    EXPECT_NE(errors[0].find(text), std::string::npos) << errors[0];
    // The order of a directory listing isn't fixed, so the error may come before, between or after
    // the two WAV files. That is why the count may be 0, 1 or 2.
    EXPECT_LE(mViewer.GetWaveformCount(), 2);
    for (const std::string& name : Names())
        EXPECT_TRUE(name == "a.wav" || name == "b.wav") << name;
}

TEST_F(WaveformViewerTest, ThumbnailsAreDrawnOnceWhenLoadedAndPaintingCopiesThem)
{
    mViewer.FileChanged(Sounds("a.wav"));
    Waveform& waveform = mViewer.GetWaveform(0);
    ASSERT_TRUE(WaitForThumbnails());
    EXPECT_TRUE(waveform.IsLoaded());
    EXPECT_EQ(waveform.GetBufferDrawCount(), 1);
    const juce::Image first = PaintComponent(waveform);
    const juce::Image second = PaintComponent(waveform);
    // Two paints leave the count at 1, so they reuse the buffer drawn after loading.
    EXPECT_EQ(waveform.GetBufferDrawCount(), 1);
    // The sine of amplitude 0.8 fills the middle row in the waveform colour.
    EXPECT_EQ(ArgbAt(first, 350, 25), 0xFF0078CDu);
    // With full scale spanning the 50 rows, 0.8 reaches 20 rows from the middle, about rows 5 to
    // 45, so row 1 stays clear.
    EXPECT_EQ(ArgbAt(first, 350, 1), 0u);
    EXPECT_EQ(ArgbAt(second, 350, 25), 0xFF0078CDu);
    mViewer.setSize(500, 40);
    // A resize redraws the buffer within the call: no message loop runs between it and this check.
    EXPECT_EQ(waveform.GetBufferDrawCount(), 2);
}

TEST_F(WaveformViewerTest, AWaveformCanShowAnotherFile)
{
    mViewer.FileChanged(Sounds("a.wav"));
    Waveform& waveform = mViewer.GetWaveform(0);
    ASSERT_TRUE(WaitForThumbnails());
    waveform.SetFile(Sounds("d.wav"));
    EXPECT_DOUBLE_EQ(waveform.GetTotalLength(), 0.5);
    EXPECT_EQ(waveform.GetText(), Sounds("d.wav"));
    // Read after SetFile, so the loop below waits for one further drawing. WaitForThumbnails
    // wouldn't do here, because the count is already above 0 from a.wav.
    const int drawn = waveform.GetBufferDrawCount();
    for (int round = 0; round < 1000 && waveform.GetBufferDrawCount() == drawn; ++round)
        juce::MessageManager::getInstance()->runDispatchLoopUntil(10);
    EXPECT_EQ(waveform.GetBufferDrawCount(), drawn + 1);
}

TEST_F(WaveformViewerTest, ADoubleClickSelectsAndHighlightsItsColumn)
{
    IntSignalRecorder selected(mViewer, "SelectWaveform");
    mViewer.FileChanged(mWidgets.PathOf("sounds"));
    Waveform& third = mViewer.GetWaveform(2);
    // Index 2 is c.wav, whose column has no width. The handler is called directly, without a hit
    // test, so even an empty waveform can be selected.
    third.mouseDoubleClick(MouseEventMaker(third, 0.0f, 0.0f).Clicks(2));
    EXPECT_EQ(selected.mValues, (std::vector<int>{2}));
    EXPECT_EQ(mViewer.GetSelectedIndex(), 2);

    Waveform& second = mViewer.GetWaveform(1);
    second.mouseDoubleClick(MouseEventMaker(second, 10.0f, 10.0f).Clicks(2));
    EXPECT_EQ(selected.mValues, (std::vector<int>{2, 1}));
    const juce::Image image = PaintContent(mViewer);
    // Columns 0 .. 99, 100 .. 499, 500 .. 699; grey at 0.3 over the selected one.
    const juce::Colour highlight = image.getPixelAt(300, 20);
    // getPixelAt undoes the premultiplied alpha, so red comes back as the grey's own 128, give or
    // take rounding. The alpha is 0.3 * 255 = 76.5, about 77.
    EXPECT_NEAR(highlight.getRed(), 128, 1);
    EXPECT_NEAR(highlight.getAlpha(), 77, 1);
    EXPECT_EQ(ArgbAt(image, 50, 20), 0u);
    EXPECT_EQ(ArgbAt(image, 600, 20), 0u);
    // The separators after each column.
    EXPECT_EQ(image.getPixelAt(100, 20).getAlpha(), 255);
    EXPECT_EQ(image.getPixelAt(500, 20).getAlpha(), 255);
}

TEST_F(WaveformViewerTest, ASelectedWaveformIsDrawnMirrored)
{
    // Loud for the first tenth, silent after.
    const juce::File file(mWidgets.PathOf("ramp/fade.wav"));
    file.getParentDirectory().createDirectory();
    {
        // The inner block destroys the writer before the viewer opens the file; that completes the
        // WAV header and closes the stream.
        auto stream = std::make_unique<juce::FileOutputStream>(file);
        juce::WavAudioFormat wav;
        std::unique_ptr<juce::AudioFormatWriter> writer(wav.createWriterFor(stream.get(), kRate, 1, 16, {}, 0));
        ASSERT_NE(writer, nullptr);
        stream.release();
        juce::AudioBuffer<float> buffer(1, kRate);
        buffer.clear();
        // Alternating signs put both peaks in each pixel column. One second over 700 pixels is 63
        // samples a pixel, so the loud 4410 samples cover columns 0 to 69, or 630 to 699 when
        // mirrored.
        for (int i = 0; i < kRate / 10; ++i)
            buffer.setSample(0, i, (i % 2 == 0) ? 0.9f : -0.9f);
        ASSERT_TRUE(writer->writeFromAudioSampleBuffer(buffer, 0, kRate));
    }
    mViewer.FileChanged(file.getFullPathName().toStdString());
    ASSERT_TRUE(WaitForThumbnails());
    Waveform& waveform = mViewer.GetWaveform(0);
    const juce::Image plain = PaintComponent(waveform);
    EXPECT_EQ(ArgbAt(plain, 30, 10), 0xFF0078CDu);
    EXPECT_EQ(ArgbAt(plain, 670, 10), 0u);

    mViewer.SetWaveformSelected(0, true);
    // There is just one waveform, so index 4 matches none; the call must neither fail nor take the
    // selection from waveform 0.
    mViewer.SetWaveformSelected(4, true);
    EXPECT_TRUE(waveform.IsSelected());
    const juce::Image mirrored = PaintComponent(waveform);
    // The same two points as before with their results swapped: 30 now falls in the silence and
    // 670 in the loud part.
    EXPECT_EQ(ArgbAt(mirrored, 30, 10), 0u);
    EXPECT_EQ(ArgbAt(mirrored, 670, 10), 0xFF0078CDu);
}
} // namespace
} // namespace Quindel::JuceQuindelLib::Testing
