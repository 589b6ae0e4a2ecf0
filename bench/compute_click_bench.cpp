// A click of the compute button on the real calculator window (offscreen
// unless QT_QPA_PLATFORM says otherwise), beside the same command on an
// in-memory form as its baseline. Two input sets alternate, so that every
// timed click changes all ten results and rewrites their texts. The summary
// shows each one's fastest repetition over the baseline's and over the
// 0.1 ms a click may take.
//
//   compute_click_bench [--benchmark_...]

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QDialog>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <algorithm>
#include <array>
#include <cstdio>
#include <map>
#include <string>
#include <vector>

#include "bench_report.h"
#include "compute_command.h"
#include "field_binding.h"
#include "form_ids.h"
#include "torvane_dlg.h"
#include "win_app.h"

namespace {

using Inputs = std::array<const char*, 4>;  // Kp, T, Ti, Td
constexpr std::array<int, 4> kInputIds = {IDC_KP, IDC_T, IDC_TI, IDC_TD};
constexpr Inputs kSets[2] = {{{"2", "0.1", "0.5", "0.05"}}, {{"3", "0.2", "0.8", "0.1"}}};

CTorvaneDlg* g_dlg = nullptr;

QLineEdit* Field(int id) {
  return qobject_cast<QLineEdit*>(g_dlg->GetDlgItem(id));
}
QPushButton* ComputeButton() {
  return qobject_cast<QPushButton*>(g_dlg->GetDlgItem(IDC_COMPUTE));
}

void TypeInputs(const Inputs& inputs) {
  for (std::size_t i = 0; i < 4; ++i) Field(kInputIds[i])->setText(QString::fromLatin1(inputs[i]));
}

std::vector<QString> ResultTexts() {
  std::vector<QString> texts;
  for (const FieldBinding& row : kFieldBindings) {
    if (!row.editable) texts.push_back(Field(row.controlId)->text());
  }
  return texts;
}

// The engine's own host: texts in memory, no messages expected.
class MemoryForm final : public Form {
 public:
  MemoryForm() {
    for (const FieldBinding& row : kFieldBindings) texts[row.controlId] = "0";
  }
  std::string GetFieldText(int id) const override { return texts.at(id); }
  void SetFieldText(int id, std::string_view text) override {
    std::string& field = texts[id];
    if (field != text) field.assign(text);
  }
  void FocusField(int) override {}
  void ShowMessageById(unsigned) override {}
  void ShowMessageText(std::string_view) override {}
  std::map<int, std::string> texts;
};

double Minimum(const std::vector<double>& v) {
  return *std::min_element(v.begin(), v.end());
}

void BM_EngineOnMemoryForm(benchmark::State& state) {
  MemoryForm form;
  CoefficientSet set;
  std::size_t round = 0;
  for (auto _ : state) {
    state.PauseTiming();
    const Inputs& inputs = kSets[round++ % 2];
    for (std::size_t i = 0; i < 4; ++i) form.texts[kInputIds[i]] = inputs[i];
    state.ResumeTiming();
    RunComputeCommand(form, set);
  }
  benchmark::DoNotOptimize(set);
}

void BM_ClickOnTheWindow(benchmark::State& state) {
  QPushButton* button = ComputeButton();
  std::size_t round = 0;
  for (auto _ : state) {
    state.PauseTiming();
    TypeInputs(kSets[round++ % 2]);
    state.ResumeTiming();
    button->click();
  }
}

// The same, with the four inputs typed inside the timed part.
void BM_TypeAndClickOnTheWindow(benchmark::State& state) {
  QPushButton* button = ComputeButton();
  std::size_t round = 0;
  for (auto _ : state) {
    TypeInputs(kSets[round++ % 2]);
    button->click();
  }
}

// A click and the repaint of the changed fields that follows it.
void BM_ClickAndRepaint(benchmark::State& state) {
  QPushButton* button = ComputeButton();
  std::size_t round = 0;
  for (auto _ : state) {
    state.PauseTiming();
    TypeInputs(kSets[round++ % 2]);
    QCoreApplication::processEvents();
    state.ResumeTiming();
    button->click();
    g_dlg->GetSafeHwnd()->repaint();
  }
}

constexpr int kRepetitions = 5;
constexpr double kBudgetMicroseconds = 100;  // a click answers within 0.1 ms
constexpr const char* kBaseline = "engine compute command on an in-memory form (baseline)";

struct Bench {
  const char* name;
  void (*run)(benchmark::State&);
};
constexpr Bench kBenches[] = {
    {kBaseline, BM_EngineOnMemoryForm},
    {"compute click on the window", BM_ClickOnTheWindow},
    {"type four inputs and click", BM_TypeAndClickOnTheWindow},
    {"click and repaint the window", BM_ClickAndRepaint},
};

void Register() {
  for (const Bench& bench : kBenches) {
    benchmark::RegisterBenchmark(bench.name, bench.run)
        ->Unit(benchmark::kMicrosecond)
        ->Repetitions(kRepetitions)
        ->ComputeStatistics("min", Minimum)
        ->ReportAggregatesOnly(true);
  }
}

// Each benchmark's fastest repetition over the baseline's and over the budget.
void PrintRatios(const bench_report::TimeCollector& collector) {
  const double baseline = collector.Minimum(kBaseline);
  std::printf("\nminimum of %d repetitions, us per click\n%-56s %10s %13s %13s\n", kRepetitions,
              "benchmark", "us", "/baseline", "/0.1 ms");
  for (const Bench& bench : kBenches) {
    const double us = collector.Minimum(bench.name);
    if (us == 0) continue;
    std::printf("%-56s %10.2f %13.3f %13.3f\n", bench.name, us, bench_report::Ratio(us, baseline),
                bench_report::Ratio(us, kBudgetMicroseconds));
  }
}

// Every timed click must change all ten results, or the figure would time
// a write that leaves texts alone.
bool SetsChangeEveryResult() {
  TypeInputs(kSets[0]);
  ComputeButton()->click();
  const std::vector<QString> first = ResultTexts();
  TypeInputs(kSets[1]);
  ComputeButton()->click();
  const std::vector<QString> second = ResultTexts();
  for (std::size_t i = 0; i < first.size(); ++i) {
    if (first[i] == second[i]) {
      std::fprintf(stderr, "result %zu reads %s for both input sets\n", i,
                   first[i].toUtf8().constData());
      return false;
    }
  }
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  benchmark::Initialize(&argc, argv);
  int qtArgc = 1;
  QApplication application(qtArgc, argv);
  AfxSetAppTitle(QStringLiteral("Torvane"));
  benchmark::AddCustomContext("compiler", bench_report::kCompiler);
  benchmark::AddCustomContext("flags", TORVANE_BENCH_FLAGS);
  benchmark::AddCustomContext("qpa platform", QGuiApplication::platformName().toStdString());

  CWinApp app;
  CTorvaneDlg dlg;
  g_dlg = &dlg;
  app.m_pMainWnd = &dlg;
  int status = 0;
  QTimer::singleShot(0, [&] {
    if (!SetsChangeEveryResult()) {
      status = 1;
    } else {
      Register();
      bench_report::TimeCollector collector;
      benchmark::RunSpecifiedBenchmarks(&collector);
      PrintRatios(collector);
    }
    dlg.EndDialog(IDCANCEL);
  });
  dlg.DoModal();
  benchmark::Shutdown();
  return status;
}
