// quiz_test.cpp -- whole quizzes on a data folder built by the content
// compiler, played through the screen as a player would.
#include "common/fixture.h"

#include "game/game.h"
#include "media/figure.h"
#include "players/player.h"
#include "questions/data.h"
#include "questions/quiz.h"
#include "questions/results.h"
#include "tools/pack/pack.h"

#include <cstring>
#include <map>
#include <set>

// File 15 holds 13 questions: ten to choose and three to type.
static std::string file15()
{
    std::string s = "title: Test questions\n";
    for (int k = 1; k <= 13; k++)
    {
        std::string n = std::to_string(k);
        s += "\nquestion: Question " + n + "?\n";
        s += k == 4 ? "scene: 2\n" : "";
        if (k > 10)
        {
            s += "keyword: yes\n";
        }
        else
        {
            s += "right: Right " + n + "\nwrong: Wrong " + n +
                 "\nwrong: Also wrong " + n + "\n";
        }
    }
    return s;
}

struct QuizTest : MACHINE
{
    std::string pending;              // characters still to type
    std::map<std::string, int> order; // question -> when first put
    std::string current;              // the question being answered
    int wrong_first = 0; // answer this many questions wrong at first
    int wrong_now = 0;

    void SetUp() override
    {
        MACHINE::SetUp();
        PACK_FILES files;
        PACK_LOG log = {};
        for (int f = 0; f < QUESTION_FILES; f++)
        {
            PACK_SOURCE s;
            if (f == 15)
            {
                ASSERT_EQ(pack_parse("et15.txt", file15(), s, log), 1);
            }
            pack_question_file(f, f == 15 ? &s : nullptr, files, log);
        }
        pack_indexes(files);
        pack_career(0, nullptr, files, log);
        pack_remarks(nullptr, files, log);
        ASSERT_TRUE(log.errors.empty()) << log.errors[0];
        for (const auto &[name, bytes] : files)
        {
            write_file(dir + "/" + name, bytes);
        }
        player.score = 10;
        player.mode = 1;
        player.tips_shown = 8;
        question_file = 15;
        load_remarks();
        load_question_index(0);
        load_appointments(0);
        player_keys = [this](const std::vector<std::string> &s) {
            return play(s);
        };
    }

    // A player who knows the right answers, but gets the first
    // wrong_first questions wrong the first time they are put.
    int play(const std::vector<std::string> &s)
    {
        if (!pending.empty())
        {
            int c = (uint8_t)pending[0];
            pending.erase(0, 1);
            return c;
        }
        int choosing = s[23].rfind("Use < or >", 0) == 0;
        int typing = s[23].rfind("Type your answer", 0) == 0;
        if (!choosing && !typing)
        {
            return W_RET;
        }
        std::string question = s[2].substr(1, 15);
        if (question != current)
        {
            current = question;
            int first = !order.count(question);
            if (first)
            {
                order[question] = (int)order.size() + 1;
            }
            wrong_now = first && order[question] <= wrong_first;
        }
        if (typing)
        {
            current.clear();
            pending = wrong_now ? "no\r" : "yes\r";
            return play(s);
        }
        int right = s[13].substr(12, 5) == "Right";
        if (right != wrong_now)
        {
            current.clear();
            return W_RET;
        }
        return W_DOWN;
    }

    std::vector<std::string> results_screen()
    {
        for (auto it = asked_screens.rbegin(); it != asked_screens.rend(); ++it)
        {
            if ((*it)[23].rfind("Press any key", 0) == 0)
            {
                return *it;
            }
        }
        return {};
    }
};

TEST_F(QuizTest, PracticeAsksEveryQuestionOnce)
{
    run_quiz();
    std::vector<std::string> r = results_screen();
    ASSERT_FALSE(r.empty());
    EXPECT_EQ(r[0].substr(5, 4), "+---");
    EXPECT_EQ(r[1].substr(5, 23), "|    THIS CATEGORY:    ");
    EXPECT_EQ(r[2].substr(5, 3), "|  ");
    EXPECT_EQ(r[3].substr(6, 22), "Questions received: 13");
    EXPECT_EQ(r[4].substr(6, 24), "Correct on first try: 13");
    EXPECT_EQ(r[5].substr(6, 24), "Percentage correct: 100%");
    EXPECT_EQ(r[6].substr(5, 4), "|   ");
    EXPECT_EQ(r[7].substr(5, 4), "+---");
    EXPECT_EQ(player.asked_total, 13);
    EXPECT_EQ(player.correct_total, 13);
    EXPECT_EQ(player.score, 23);
    EXPECT_EQ(order.size(), 13u);
    // Every flag of the file is set, and no other file's.
    for (int i = 0; i < ANSWERED_SIZE; i++)
    {
        int own = i >= 16 * 15 && i < 16 * 15 + 2;
        EXPECT_EQ(player.answered[i], own ? (i == 16 * 15 ? 0xFF : 0x1F) : 0)
            << i;
    }
}

TEST_F(QuizTest, PracticeRepeatsWhatWasAnsweredWrong)
{
    wrong_first = 4;
    run_quiz();
    std::vector<std::string> r = results_screen();
    ASSERT_FALSE(r.empty());
    EXPECT_EQ(r[3].substr(6, 22), "Questions received: 13");
    EXPECT_EQ(r[4].substr(6, 23), "Correct on first try: 9");
    EXPECT_EQ(r[5].substr(6, 23), "Percentage correct: 69%");
    // Four asked again; a typed one answered wrong is not asked a third
    // time, a chosen one is asked until right.
    EXPECT_EQ(player.asked_total, 17);
    EXPECT_GE(player.correct_total, 12);
}

TEST_F(QuizTest, QOnTheFirstQuestionEndsWithOneReceived)
{
    player_keys = [](const std::vector<std::string> &s) {
        return s[23].rfind("Press any key", 0) == 0 ? W_RET : 'q';
    };
    run_quiz();
    std::vector<std::string> r = results_screen();
    ASSERT_FALSE(r.empty());
    EXPECT_EQ(r[3].substr(6, 21), "Questions received: 1");
    EXPECT_EQ(player.asked_total, 1);
}

TEST_F(QuizTest, GameModeMakesAllQuestionsNewOnceAllWereRight)
{
    player.mode = 0;
    memset(player.answered + 16 * 15, 0xFF, 2);
    run_quiz();
    int flagged = 0;
    for (int q = 0; q < 13; q++)
    {
        flagged += is_answered(q);
    }
    // 7 or 8 questions, all answered right after the flags were cleared.
    EXPECT_EQ(flagged, player.asked_total);
    EXPECT_GE(flagged, 7);
    EXPECT_LE(flagged, 8);
    EXPECT_TRUE(results_screen().empty());
}

TEST_F(QuizTest, SceneQuestionGoesBesideItsPicture)
{
    std::vector<std::string> at_scene;
    player_keys = [this, &at_scene](const std::vector<std::string> &s) {
        if (s[2].substr(1, 12) == "Question 4? ")
        {
            at_scene = s;
        }
        return play(s);
    };
    run_quiz();
    ASSERT_FALSE(at_scene.empty());
    // The narrow box ends at column 16; the place picture (missing here)
    // would stand to its right.
    EXPECT_EQ(at_scene[2][16], '|');
    EXPECT_EQ(at_scene[2][17], ' ');
}

struct TYPED_CASE
{
    const char *name;
    const char *keyword;
    const char *typed; // up to and with RETURN (\r)
    int right;
    int leaves;
};

static const TYPED_CASE TYPED_CASES[] = {
    {"keyword inside, capitals lowered", "shake hands",
     "I would shake Hands.\r", 1, 0},
    {"words run together", "shake hands", "shakehands\r", 0, 0},
    {"all capitals", "shake", "SHAKE\r", 1, 0},
    {"empty answer", "shake", "\r", 0, 0},
    {"first letter q leaves after judging", "quiet", "quietly\r", 1, 1},
    {"Q leaves also when wrong", "yes", "Quit\r", 0, 1},
    {"25 characters end the line", "z", "abcdefghijklmnopqrstuvwxyz", 0, 0},
    {"an empty keyword takes any answer", "", "anything\r", 1, 0},
};

TEST_F(QuizTest, TypedAnswerMustContainTheKeyword)
{
    for (const TYPED_CASE &c : TYPED_CASES)
    {
        SCOPED_TRACE(c.name);
        leave_quiz = 0;
        player_keys = nullptr;
        type(c.typed);
        EXPECT_EQ(judge_typed(c.keyword), c.right);
        EXPECT_EQ(leave_quiz, c.leaves);
        EXPECT_EQ(game_state, GAME_RUNNING);
    }
}

TEST_F(QuizTest, EscWhileTypingQuits)
{
    player_keys = nullptr;
    keys({'y', 'e', 's', W_ESC});
    EXPECT_EQ(judge_typed("yes"), 0);
    EXPECT_EQ(game_state, GAME_QUIT);
}

TEST_F(QuizTest, CareerStepAtTwentyAndRemarkAtEighteen)
{
    player.mode = 0;
    player.score = 19;
    add_points(1);
    EXPECT_EQ(player.steps, 1);
    EXPECT_EQ(screen_row(23).substr(0, 22), "Stand-in career step 1");
    player.score = 17;
    add_points(1);
    EXPECT_EQ(player.steps, 1);
    // A remark 11-13 was shown and the line blanked after 3 seconds.
    EXPECT_EQ(screen_row(23), std::string(40, ' '));
    player.score = 98;
    player.steps = 4;
    add_points(2);
    EXPECT_EQ(player.steps, 5);
    EXPECT_EQ(game_state, GAME_GOAL);
    EXPECT_EQ(screen_row(23).substr(0, 9), "HURRAH!! ");
}

TEST_F(QuizTest, PracticeScoresWithoutSteps)
{
    player.score = 19;
    add_points(1);
    EXPECT_EQ(player.score, 20);
    EXPECT_EQ(player.steps, 0);
}

TEST_F(QuizTest, ChoosingLeafsRoundAndCallsUpTheResults)
{
    answer_list[0] = "First";
    answer_list[1] = "Second";
    answer_list[2] = "Third";
    player.asked_total = 400;
    player.correct_total = 301;
    player_keys = nullptr;
    show_answer(1);
    keys({W_UP, '8', W_DOWN, W_DOWN, '0', W_RET, 'O', W_RET, W_RET});
    EXPECT_EQ(choose_answer(3, 1), 1);
    // The overall results, twice the same, over the answer shown.
    ASSERT_GE(asked_screens.size(), 8u);
    const std::vector<std::string> &r = asked_screens[5];
    EXPECT_EQ(r[1].substr(6, 18), "  OVERALL RESULTS:");
    EXPECT_EQ(r[3].substr(6, 24), "Number of questions: 400");
    EXPECT_EQ(r[4].substr(6, 24), "Correct answers:     301");
    EXPECT_EQ(r[5].substr(6, 23), "Percentage correct: 75%");
    EXPECT_EQ(asked_screens[7][4], r[4]);
    EXPECT_EQ(asked_screens[8][13].substr(12, 5), "First");
}

TEST(OverallPercentage, CutsTowardsZeroInTwoParts)
{
    EXPECT_EQ(overall_percentage(0, 0), 0);
    EXPECT_EQ(overall_percentage(3, 2), 66);
    EXPECT_EQ(overall_percentage(400, 301), 75);
    EXPECT_EQ(overall_percentage(700, 301), 42);
}

TEST_F(QuizTest, IndexRecordPastAShortIndexReadsAsEmptyTexts)
{
    // An index cut after file 15's first question: the other records
    // read as zeros, which name item 0, the file's title; it is never
    // shown, so they ask an empty question.
    std::vector<uint8_t> index = read_file(dir + "/et0.qax");
    index.resize(INDEX_RECORD * (first_index_record(15) + 1));
    write_file(dir + "/et0.qax", index);
    load_question_index(0);
    std::set<std::string> questions;
    player_keys = [&questions](const std::vector<std::string> &s) {
        questions.insert(s[2].substr(1, 14));
        return s[23].rfind("Use", 0) == 0 ? 'q' : W_RET;
    };
    for (int i = 0; i < 6; i++)
    {
        leave_quiz = 0;
        run_quiz();
    }
    EXPECT_EQ(questions.count("Test questions"), 0u);
    EXPECT_EQ(questions.count(std::string(14, ' ')), 1u);
    EXPECT_EQ(game_state, GAME_RUNNING);
}

TEST_F(QuizTest, EscDuringTheChoiceOpensTheMenuOverTheAnswer)
{
    answer_list[0] = "First";
    answer_list[1] = "Second";
    answer_list[2] = "Third";
    player_keys = nullptr;
    show_answer(1);
    // Esc, " Continue": the choice goes on with the same answer shown.
    keys({W_ESC, W_RET, W_RET});
    EXPECT_EQ(choose_answer(3, 1), 1);
    EXPECT_EQ(asked_screens[1][8].substr(1, 8), " R S V P");
    EXPECT_EQ(asked_screens[2], screen_lines());
    // Esc, " Quit   ": the game ends as quit.
    keys({W_ESC, W_DOWN, W_RET});
    EXPECT_EQ(choose_answer(3, 1), 0);
    EXPECT_EQ(game_state, GAME_QUIT);
}
