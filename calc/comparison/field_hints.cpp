#include "calc/comparison/field_hints.h"

#include "calc/number/number_text.h"

#include <algorithm>

namespace {

struct TFieldText {
    std::u16string_view What;
    std::u16string_view Unit;
    std::u16string_view Example;  // '#' stands for the decimal separator
};

// By mark: Edit1 .. Edit6.
constexpr TFieldText Fields[6] = {
    {u"Напряжение питания драйвера", u"вольты (В)", u"24"},
    {u"Индуктивность обмотки или одного её плеча", u"миллигенри (мГн)", u"3#5"},
    {u"Сопротивление обмотки или одного её плеча", u"омы (Ом)", u"0#5"},
    {u"Угловой шаг мотора в режиме полного шага", u"градусы (°)", u"1#8"},
    {u"Рабочий ток обмотки, RMS", u"амперы (A)", u"2#8"},
    {u"Линейное перемещение оси за 1 оборот мотора", u"миллиметры (мм)", u"5"},
};

constexpr std::u16string_view PlanHints[LimitMarkCount] = {
    u"Скорость, которую нужно получить: оси в мм/мин или мотора в об/мин.",
    u"Наибольшее напряжение питания драйвера по его паспорту, В.",
    u"Наибольший ток драйвера, A. Драйверы указывают его пиковым (амплитудным) значением: сравнивается с пиковым "
    u"током подключения.",
    u"Деление шага, заданное на драйвере: импульсов шага на полный шаг.",
    u"Импульсов шага на оборот мотора, как их задают на драйвере (например, 1600 или 10000); задаёт микрошаг "
    u"вместо списка.",
    u"Наибольшая частота импульсов шага, которую выдаёт контроллер, кГц.",
    u"Момент удержания по паспорту, Н·м, при токе подключения, выбранного в калькуляторе, обе фазы включены. "
    u"У 8-выводных моторов его обычно дают для биполярного (последовательного или параллельного) включения. "
    u"Больше 0 и не больше 50.",
    u"КПД винта или передачи, %: шарико-винтовая пара около 90, трапецеидальный винт 30–50, ремень 95. "
    u"Больше 0 и не больше 100.",
    u"Усилие, которое нужно оси (например, резания или подъёма), Н; 0 — ось только перемещается. От 0 до 100000.",
    u"Момент инерции ротора по паспорту, г·см²; без него ускорение не считается. Больше 0 и не больше 100000.",
    u"Масса, которую перемещает ось, кг. Больше 0 и не больше 10000.",
    u"Запас по моменту, %: решение о том, тянет ли подключение, принимается с этим запасом. Оценка момента — не "
    u"гарантия, обычно берут 30–100; 0 — без запаса. От 0 до 1000.",
    u"Диаметр стального ходового винта, мм: с длиной даёт его момент инерции. Больше 0 и не больше 200.",
    u"Длина стального ходового винта, мм: с диаметром даёт его момент инерции. Больше 0 и не больше 10000.",
};

}  // namespace

TFieldHint FieldHint(TMark field, std::u16string_view text, char16_t separator) {
    const TFieldText& f = Fields[std::clamp<int>(field, MarkEdit1, MarkEdit6)];
    std::u16string example(f.Example);
    std::replace(example.begin(), example.end(), u'#', separator);
    TFieldHint hint;
    hint.Unit = f.Unit;
    hint.Tip = std::u16string(f.What) + u", " + hint.Unit + u".\nДесятичный разделитель: «" + separator +
               u"». Пример: " + example + u".";
    const std::u16string reason = TextFaultReason(text, separator);
    if (!reason.empty())
        hint.Why = u"Текст не читается как число (" + reason + u"). Ожидается число вида «" + example + u"».";
    return hint;
}

std::u16string_view PlanEntryHint(TLimitMark entry) { return PlanHints[std::clamp<int>(entry, 0, LimitMarkCount - 1)]; }

std::u16string PlanEntryTip(TLimitMark entry, char16_t separator, std::u16string_view reason) {
    std::u16string tip(PlanEntryHint(entry));
    if (entry == MMargin)
        tip += u"\nДесятичный разделитель: «" + std::u16string(1, separator) + u"». Пустое поле — запас " +
               std::u16string(TLimitTexts::DefaultMargin) + u" %.";
    else if (entry != MMicrosteps)
        tip += u"\nДесятичный разделитель: «" + std::u16string(1, separator) + u"». Пустое поле не учитывается.";
    if (!reason.empty())
        tip += u"\n" + std::u16string(reason);
    return tip;
}
