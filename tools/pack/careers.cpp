// careers.cpp -- a career's files: its texts id%d.qas (tips and boss
// questions), their index id%d.qax and its appointments car%d.ap.

#include "tools/pack/records.h"
#include "questions/data.h"

#include <algorithm>

constexpr int INVITATIONS = LAST_INVITATION_MONTH - FIRST_INVITATION_MONTH + 1;

static PACK_SOURCE stand_in_career(int career)
{
    PACK_SOURCE s;
    std::string c = std::to_string(career);
    s.path = "(stand-in career" + c + ")";
    add(s, {{"career", "Stand-in career " + c, 0}});
    for (int k = 1; k <= CAREER_TIPS; k++)
    {
        add(s, {{"tip", "Stand-in tip " + std::to_string(k) + ".", 0}});
    }
    for (int k = 1; k <= BOSS_QUESTIONS; k++)
    {
        add(s,
            {{"boss",
              "Stand-in boss question " + std::to_string(k) + ": pick Right.",
              0},
             {"right", "Right (stand-in)", 0},
             {"wrong", "Wrong (stand-in)", 0},
             {"wrong", "Also wrong (stand-in)", 0}});
    }
    for (int m = 1; m <= MONTHS; m++)
    {
        add(s, {{"appointment",
                 "Stand-in appointment " + std::to_string(m) + ".", 0}});
    }
    for (int k = 1; k <= CAREER_STEPS; k++)
    {
        add(s,
            {{"step", "Stand-in career step " + std::to_string(k) + "!", 0}});
    }
    for (int m = FIRST_INVITATION_MONTH; m <= LAST_INVITATION_MONTH; m++)
    {
        add(s, {{"invitation", "Stand-in invitation: type yes.", 0},
                {"keyword", "yes", 0}});
    }
    return s;
}

// A career as checked, its texts laid out for their boxes: each boss
// question's texts are the question and then the right answer and the
// two wrong ones.
struct CAREER
{
    std::string title;
    std::vector<std::string> tips, appointments, steps, invitations, keywords;
    std::vector<std::vector<std::string>> bosses;
};

// Checks a record of a career and adds its texts to the career.
static void check_career_record(const PACK_RECORD &r, const std::string &path,
                                CAREER &c, PACK_LOG &log)
{
    static const std::map<std::string, std::map<std::string, int>> SHAPES = {
        {"tip", {{"tip", 1}}},
        {"boss", {{"boss", 1}, {"right", 1}, {"wrong", 2}}},
        {"appointment", {{"appointment", 1}}},
        {"step", {{"step", 1}}},
        {"invitation", {{"invitation", 1}, {"keyword", 1}}},
    };
    auto shape = SHAPES.find(r.fields[0].key);
    if (shape == SHAPES.end())
    {
        refuse(log, path, r.line,
               "a record here begins with tip, boss, "
               "appointment, step or invitation");
        return;
    }
    SHAPE s = shape_of(r);
    if (!expect_fields(s, path, shape->second, log))
    {
        return;
    }
    const std::string &kind = shape->first;
    if (kind == "tip")
    {
        c.tips.push_back(fit(r.fields[0], BOX_TIP, path, log));
    }
    else if (kind == "appointment")
    {
        c.appointments.push_back(fit(r.fields[0], BOX_APPOINTMENT, path, log));
    }
    else if (kind == "step")
    {
        c.steps.push_back(fit(r.fields[0], BOX_MESSAGE, path, log));
    }
    else if (kind == "invitation")
    {
        c.invitations.push_back(
            fit(*s.by_key["invitation"][0], BOX_INVITATION, path, log));
        c.keywords.push_back(keyword(*s.by_key["keyword"][0], path, log));
    }
    else
    {
        std::vector<const PACK_FIELD *> answers = {
            s.by_key["right"][0], s.by_key["wrong"][0], s.by_key["wrong"][1]};
        expect_distinct(answers, path, log);
        c.bosses.push_back(
            {fit(*s.by_key["boss"][0], BOX_QUESTION_WIDE, path, log),
             fit(*answers[0], BOX_ANSWER, path, log),
             fit(*answers[1], BOX_ANSWER, path, log),
             fit(*answers[2], BOX_ANSWER, path, log)});
    }
}

// Checks a career's source: its title, each record, and that it has as
// many texts of each kind as a career has. 1, or -1 after logging.
static int check_career(const PACK_SOURCE &source, CAREER &c, PACK_LOG &log)
{
    size_t errors = log.errors.size();
    c.title = title_of(source, "career", log);
    for (size_t i = 1; i < source.records.size(); i++)
    {
        check_career_record(source.records[i], source.path, c, log);
    }
    struct
    {
        const char *what;
        size_t have;
        size_t want;
    } counts[] = {{"tips", c.tips.size(), CAREER_TIPS},
                  {"boss questions", c.bosses.size(), BOSS_QUESTIONS},
                  {"appointments", c.appointments.size(), MONTHS},
                  {"career steps", c.steps.size(), CAREER_STEPS},
                  {"invitations", c.invitations.size(), INVITATIONS}};
    for (const auto &n : counts)
    {
        if (n.have != n.want)
        {
            refuse(log, source.path, 1,
                   std::to_string(n.have) + " " + n.what + "; a career has " +
                       std::to_string(n.want));
        }
    }
    return log.errors.size() == errors ? 1 : -1;
}

// Lays out a checked career's files: 1, or -1 after refusing a file over
// its capacity.
static int lay_out_career(int career, const CAREER &c, const std::string &path,
                          PACK_FILES &files, PACK_LOG &log)
{
    // Career texts: the tips at their items, then each boss question's
    // four texts; the boss index names them.
    std::vector<std::string> texts(TIP_ITEM + CAREER_TIPS);
    texts[0] = c.title;
    std::copy(c.tips.begin(), c.tips.end(), texts.begin() + TIP_ITEM);
    std::vector<uint8_t> index;
    for (const std::vector<std::string> &b : c.bosses)
    {
        index.push_back(0);
        for (const std::string &t : b)
        {
            index.push_back((uint8_t)texts.size());
            texts.push_back(t);
        }
    }
    // The appointment file, each text at its item; the items between the
    // runs stay empty.
    std::vector<std::string> ap(APPOINTMENT_ITEMS + 1);
    ap[0] = c.title;
    for (int m = 0; m < MONTHS; m++)
    {
        ap[APPOINTMENT_ITEM + m] = c.appointments[m];
    }
    for (int s = 1; s <= CAREER_STEPS; s++)
    {
        ap[STEP_ITEM + s] = c.steps[s - 1];
    }
    for (int k = 0; k < INVITATIONS; k++)
    {
        ap[INVITATION_ITEM + FIRST_INVITATION_MONTH + k] = c.invitations[k];
        ap[INVITATION_KEYWORD_ITEM + FIRST_INVITATION_MONTH + k] =
            c.keywords[k];
    }
    std::string n = std::to_string(career);
    std::vector<uint8_t> qas = join_items(texts, 0);
    std::vector<uint8_t> apb = join_items(ap, 0);
    int fits = check_size("id" + n + ".qas", qas.size(), CAREER_TEXT_CAPACITY,
                          path, log) > 0;
    fits &= check_size("car" + n + ".ap", apb.size(), APPOINTMENT_CAPACITY,
                       path, log) > 0;
    if (!fits)
    {
        return -1;
    }
    files["id" + n + ".qas"] = qas;
    files["id" + n + ".qax"] = index;
    files["car" + n + ".ap"] = apb;
    return 1;
}

int pack_career(int career, const PACK_SOURCE *source, PACK_FILES &files,
                PACK_LOG &log)
{
    PACK_SOURCE made;
    if (!source)
    {
        made = stand_in_career(career);
        source = &made;
        log.stand_in_names.push_back("careers/career" + std::to_string(career) +
                                     ".txt");
    }
    CAREER c;
    if (check_career(*source, c, log) < 0)
    {
        return -1;
    }
    return lay_out_career(career, c, source->path, files, log);
}
